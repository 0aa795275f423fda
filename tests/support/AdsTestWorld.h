#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/adapters/AdBase.h"
#include "ads/config/AdsRemoteConfig.h"
#include "ads/mediator/Ads.h"
#include "ads/task/AdTask.h"
#include "analytics/wrapper/GAWrapper.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/AnalyticsService.h"
#include "support/SdkTestEngine.h"

namespace pipette::test {

// A scripted network for the mediator's and the task's own tests: it records every offer and
// either passes the task on at once or takes the ad and leaves the answer to the test.
class FakeAd : public AdBase {
public:
    struct Offer {
        int frame;
        AdType type;
        int idIdx;
        std::shared_ptr<AdTask> task;
    };

    explicit FakeAd(pipette::Advertiser ad) : AdBase("fake"), m_ad(ad) {}

    pipette::Advertiser Advertiser() const override { return m_ad; }
    void InitSdkParams() override {}
    plat::Routine Init() override { co_return; }
    bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) override { return offer(task, AdType::Banner, idIdx); }
    bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) override {
        return offer(task, AdType::Interstitial, idIdx);
    }
    bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) override {
        return offer(task, AdType::RewardedVideo, idIdx);
    }
    bool IsRewardedVideoReady(AdPlacement placement) const override {
        askedReady.push_back(placement);
        return ready;
    }

    bool takes = false; // take every offer instead of passing it on
    bool ready = false;
    std::vector<Offer> offers;
    mutable std::vector<AdPlacement> askedReady;

private:
    bool offer(const std::shared_ptr<AdTask>& task, AdType type, int idIdx) {
        offers.push_back({plat::Engine::current().time().frameCount(), type, idIdx, task});
        if (takes) return true;
        task->ReqNextAd();
        return false;
    }
    pipette::Advertiser m_ad;
};

// The built-in order documents replaced for one test (and put back afterwards).
class OrderDocuments {
public:
    OrderDocuments()
        : m_banner(AdsRemoteConfig::local_banner_order_str),
          m_interstitial(AdsRemoteConfig::local_interstitial_order_str),
          m_rewarded(AdsRemoteConfig::local_rewarded_video_order_str) {}
    ~OrderDocuments() {
        AdsRemoteConfig::local_banner_order_str = m_banner;
        AdsRemoteConfig::local_interstitial_order_str = m_interstitial;
        AdsRemoteConfig::local_rewarded_video_order_str = m_rewarded;
    }
    OrderDocuments(const OrderDocuments&) = delete;
    OrderDocuments& operator=(const OrderDocuments&) = delete;

    // One order string for every country.
    static std::string everywhere(const std::string& order) {
        return nlohmann::json{{"default", order}, {"local", ""}}.dump();
    }
    void banner(const std::string& order) { AdsRemoteConfig::local_banner_order_str = everywhere(order); }
    void interstitial(const std::string& order) { AdsRemoteConfig::local_interstitial_order_str = everywhere(order); }
    void rewarded(const std::string& order) { AdsRemoteConfig::local_rewarded_video_order_str = everywhere(order); }

private:
    std::string m_banner, m_interstitial, m_rewarded;
};

// A headless engine with the analytics wrapper and a mediator on objects of their own, as the
// first scene has them. With fakes, the mediator's networks are FakeAds of the given kinds
// (reachable through fake()); otherwise the game's own networks (Ads::AdapterKinds: AdMob, the
// Audience Network and the video network) over the simulated SDKs.
class AdsTestWorld : public pipette::test::SdkTestEngine {
public:
    explicit AdsTestWorld(nlohmann::json profile = nlohmann::json::object()) : SdkTestEngine(std::move(profile)) {}
    ~AdsTestWorld() { Ads::AdapterKinds = m_kinds; }

    // With the real adapters of the networks the game creates.
    Ads& start() {
        Ads::AdapterKinds = m_kinds;
        return startMediator();
    }
    Ads& startWithFakes(std::vector<pipette::Advertiser> kinds) {
        Ads::AdapterKinds.clear();
        for (pipette::Advertiser k : kinds)
            Ads::AdapterKinds.push_back([k] { return std::unique_ptr<AdBase>(new FakeAd(k)); });
        return startMediator();
    }
    FakeAd& fake(pipette::Advertiser kind) {
        for (const auto& a : ads->Adapters())
            if (a->Advertiser() == kind) return static_cast<FakeAd&>(*a);
        throw std::logic_error("no such fake network");
    }
    int frame() const { return engine.time().frameCount(); }

    // A profile where one network's loads always answer in half a second and its shows last two
    // seconds, with the remote settings ready at once; `overrides` go on top of that section.
    static nlohmann::json quickNetwork(const std::string& section, nlohmann::json overrides) {
        nlohmann::json base = {{"loadSeconds", {0.5, 0.5}}, {"showSeconds", {2, 2}}, {"refreshSeconds", 0}};
        if (overrides.is_object()) base.update(overrides);
        return {{section, base}, {"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}}}}}};
    }

    // The video network's dashboard as the game's placement names need it, for a "videonet"
    // profile section.
    static nlohmann::json videoNetPlacements() {
        return {{"banner", "banner"},   {"video", "interstitial"}, {"rewardedVideo", "rewarded"},
                {"skin", "rewarded"},   {"gift", "rewarded"},      {"bestreward", "rewarded"},
                {"doublereward", "rewarded"}, {"skinreward", "rewarded"}};
    }

    // The video network alone (the one network that keeps a skip video loaded): quick loads,
    // every ad filled and watched to the end, `overrides` on top; the other two fill nothing.
    static nlohmann::json videoNetAlone(nlohmann::json overrides = nlohmann::json::object()) {
        nlohmann::json section = {{"initSeconds", 0.2},
                                  {"placements", videoNetPlacements()},
                                  {"fillRate", {{"banner", 1}, {"interstitial", 1}, {"rewarded", 1}}},
                                  {"showSeconds", {3, 3}},
                                  {"showFailRate", 0},
                                  {"watchRate", 1}};
        section.update(overrides);
        nlohmann::json profile = quickNetwork("videonet", section);
        for (const char* other : {"admob", "audience"})
            profile[other]["fillRate"] = {{"banner", 0}, {"interstitial", 0}, {"rewarded", 0}};
        return profile;
    }

    // The ad events of one network (by its SDK name) that analytics accepted from event `from`
    // on, as "action type placement".
    std::vector<std::string> adEventsOf(const std::string& sdkName, size_t from = 0) {
        std::vector<std::string> out;
        const nlohmann::json all = engine.service<plat::AnalyticsService>().events();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i]["category"] == "ad" && all[i]["sdkName"] == sdkName)
                out.push_back(all[i]["action"].get<std::string>() + " " + all[i]["adType"].get<std::string>() +
                              " " + all[i]["placement"].get<std::string>());
        return out;
    }

    // One request's outcome, as the callback saw it.
    struct Outcome {
        int calls = 0;
        int frame = -1;
        bool succ = false, rewarded = false;
        pipette::Advertiser ad = pipette::Advertiser::FBAd;
    };
    AdCallback record(Outcome& out) {
        return [this, &out](bool succ, bool rewarded, pipette::Advertiser ad) {
            ++out.calls;
            out.frame = frame();
            out.succ = succ;
            out.rewarded = rewarded;
            out.ad = ad;
        };
    }

    Ads* ads = nullptr;
    OrderDocuments orders;

private:
    Ads& startMediator() {
        engine.createObject("GAWrapper")->addComponent<GAWrapper>();
        ads = engine.createObject("Ads")->addComponent<Ads>();
        return *ads;
    }
    std::vector<Ads::AdapterMaker> m_kinds = Ads::AdapterKinds;
};

} // namespace pipette::test
