#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/mediator/AdPlacement.h"
#include "ads/mediator/AdType.h"
#include "ads/mediator/Advertiser.h"
#include "platform/runtime/Routine.h"
#include "platform/sdk/AnalyticsTypes.h"

namespace plat {
class BannerAdView;
class FullScreenAd;
} // namespace plat

namespace pipette {

class AdTask;

// What the mediator and its tasks may ask of one ad network. Adapters are plain objects owned
// by the mediator; their routines run on the mediator's object, all on the main thread.
//
// Every Show keeps one promise: when it cannot show now it reports the failed show, reloads
// where the adapter does, passes the task on exactly once and answers false; otherwise it binds
// the task to the ad object it shows (Serving), starts the show and answers true, and that
// object's later events report to the task: success, or passing it on when the show fails.
class AdBase {
public:
    virtual ~AdBase() = default;
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    virtual pipette::Advertiser Advertiser() const = 0;
    virtual void InitSdkParams() = 0; // fills the id tables; once, before Init
    virtual plat::Routine Init() = 0; // starts the SDK and preloads, across frames

    // The base cannot serve anything: it passes the task on.
    virtual bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx);
    virtual void HideBanner() {}
    virtual bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx);
    virtual bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx);
    virtual bool IsRewardedVideoReady(AdPlacement placement) const;
    virtual void OnDestroy() {}
    // The ads this network holds ready to show, for the inspector: "banner_0", "interstitial_1",
    // "Challenge_0" (a rewarded placement), by kind and index.
    virtual std::vector<std::string> LoadedAds() const { return {}; }

    // The SDK name that this network's analytics ad events carry.
    const std::string& Name() const { return m_name; }

protected:
    // Tables by rewarded placement, in insertion order.
    template <class V>
    using ByPlacement = std::vector<std::pair<AdPlacement, V>>;
    using IdTable = std::vector<std::string>;

    // Which show an ad object is in (or, for a banner view, which load), and for which task. The
    // network's events report to that task, not to whichever task of the type came last, so a
    // late or doubled event of one show never finishes another request; reward and close count
    // only after the opening, and each once per show.
    struct Serving {
        std::shared_ptr<AdTask> task;
        bool opened = false;
        bool rewarded = false;
        bool closed = false;
    };

    explicit AdBase(std::string name) : m_name(std::move(name)) {}

    // The pause between starting one kind of ad and the next at start-up, so the networks' first
    // loads do not all land in one frame.
    static float RandomInitWait();

    template <class V>
    static V* Find(ByPlacement<V>& table, AdPlacement placement) {
        for (auto& [p, v] : table)
            if (p == placement) return &v;
        return nullptr;
    }
    template <class V>
    static const V* Find(const ByPlacement<V>& table, AdPlacement placement) {
        return Find(const_cast<ByPlacement<V>&>(table), placement);
    }
    // The id an analytics event carries: the banner table for Banner, the interstitial table for
    // Interstitial, the placement's rewarded ids otherwise; empty when the index is outside.
    static std::string PlacementId(const IdTable& banners, const IdTable& interstitials,
                                   const ByPlacement<IdTable>& rewarded, AdPlacement placement, int idx);

    void Serve(const void* ad, const std::shared_ptr<AdTask>& task) { m_serving[ad] = Serving{task}; }
    // The steps of a show; each answers the task to report to, or null when the event is not news
    // (no show of ours, before the opening, or a repeat).
    void Opened(const void* ad);
    std::shared_ptr<AdTask> Rewarded(const void* ad);
    std::shared_ptr<AdTask> Closed(const void* ad);
    std::shared_ptr<AdTask> ShowFailed(const void* ad); // only before the opening
    // A banner view's answers: a failure is news once after each load.
    void BannerLoaded(const void* view);
    std::shared_ptr<AdTask> BannerFailed(const void* view);
    std::shared_ptr<AdTask> ServedTask(const void* ad);
    // Wraps an SDK handler so that it does nothing once this adapter is gone: the SDK may raise
    // events of ads that outlive their adapter.
    template <class F>
    auto Guarded(F handler) {
        return [alive = std::weak_ptr<int>(m_alive), handler](auto&&... args) {
            if (!alive.expired()) handler(args...);
        };
    }

    // LoadedAds of a network that keeps one SDK object per id, as AdMob and the Audience Network do.
    static std::vector<std::string> LoadedOf(const std::vector<std::shared_ptr<plat::BannerAdView>>& banners,
                                             const std::vector<std::shared_ptr<plat::FullScreenAd>>& interstitials,
                                             const ByPlacement<std::vector<std::shared_ptr<plat::FullScreenAd>>>& rewards);

    // An analytics ad event of this network (action, ad type, Name, placement id).
    void SendAdEvent(plat::AnalyticsAdAction action, AdType type, const std::string& placementId) const;
    void SendAdEvent(plat::AnalyticsAdAction action, AdType type, const std::string& placementId,
                     int64_t durationMs) const;

private:
    std::string m_name;
    Serving* ServingOf(const void* ad);
    std::map<const void*, Serving> m_serving; // by ad object
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace pipette
