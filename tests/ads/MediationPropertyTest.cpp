#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "framework/utils/DecimalInt.h"
#include "platform/PlatformClasses.h"
#include "platform/base/SeededRandom.h"
#include "platform/sdk/AdNetworkSdk.h"
#include "platform/sdk/SocialAdsSdk.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/sdk/VideoNetSdk.h"
#include "support/AdsTestWorld.h"

namespace {
using pipette::AdPlacement;
using pipette::AdTask;
using pipette::AdType;
using pipette::Advertiser;
using pipette::test::AdsTestWorld;
using Json = nlohmann::json;

// How many random schedules to run: PIPETTE_ADS_SCHEDULES, a few by default so CI stays quick.
int scheduleCount() {
    int n = 0;
    const char* text = std::getenv("PIPETTE_ADS_SCHEDULES");
    return text && pipette::ParseDecimalInt32(text, n) && n > 0 ? n : 8;
}

double between(plat::SeededRandom& r, double lo, double hi) { return lo + (hi - lo) * r.value(); }

template <class T>
const T& pick(plat::SeededRandom& r, const std::vector<T>& from) {
    return from[static_cast<size_t>(r.below(static_cast<int>(from.size())))];
}

// A network that misbehaves in every way the fault modes know, each at a random rate.
Json randomProfile(plat::SeededRandom& r, uint64_t seed) {
    return {{"seed", seed},
            {"initSeconds", between(r, 0, 1)},
            {"fillRate", {{"banner", between(r, 0.3, 1)}, {"interstitial", between(r, 0.3, 1)}, {"rewarded", between(r, 0.3, 1)}}},
            {"loadSeconds", {between(r, 0.1, 0.5), between(r, 0.5, 2)}},
            {"showSeconds", {between(r, 0.2, 1), between(r, 1, 4)}},
            {"showFailRate", between(r, 0, 0.3)},
            {"watchRate", between(r, 0.2, 1)},
            {"clickRate", between(r, 0, 0.3)},
            {"refreshSeconds", pick(r, std::vector<double>{0.0, 3.0, 8.0})},
            {"faults",
             {{"callbackTwice", between(r, 0, 0.4)},
              {"callbackNever", between(r, 0, 0.2)},
              {"callbackAfterDestroy", between(r, 0, 1)},
              {"rewardAfterClose", between(r, 0, 0.6)},
              {"offMainThread", between(r, 0, 0.6)}}}};
}

// The video network misbehaves the same ways, over the placement names the game uses.
Json randomVideoNetProfile(plat::SeededRandom& r, uint64_t seed) {
    Json p = randomProfile(r, seed);
    p["placements"] = AdsTestWorld::videoNetPlacements();
    return p;
}

struct Request {
    AdType type;
    int frame;
    double realTime;
    int calls = 0;
    int callFrame = -1;
    double callTime = 0;
    bool succ = false, rewarded = false;
};

// One schedule of random requests over three misbehaving networks, by the timed model of the
// SDKs or, `onScreen`, with their ads on the test ad overlay and a viewer closing them its own way.
void runMediationSchedule(int run, bool onScreen) {
    const uint64_t seed = 7000 + static_cast<uint64_t>(run);
    static const char* const viewers[] = {"watch", "closeEarly", "closeAtOnce"};
    const char* viewer = viewers[run % 3];
    SCOPED_TRACE("schedule seed " + std::to_string(seed) + (onScreen ? std::string(" on screen, ") + viewer : ""));
    plat::SeededRandom r(seed);
    AdsTestWorld w({{"admob", randomProfile(r, seed)},
                    {"audience", randomProfile(r, seed + 1)},
                    {"videonet", randomVideoNetProfile(r, seed + 2)},
                    {"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}}}}},
                    {"viewer", {{"mode", viewer}}}});
    if (onScreen) {
        plat::registerPlatformClasses();
        w.engine.service<plat::TestAdOverlay>().setAutoViewer(true);
    }
    w.orders.banner(pick(r, std::vector<std::string>{"a1", "a2,a1", "a1,a2,f1", "a3", "a1,u", "u,a2"}));
    w.orders.interstitial(
        pick(r, std::vector<std::string>{"a2,a1,f1,f2", "f1", "a3,f2,a1", "a1,a1", "a1,f1,u", "u,f2"}));
    w.orders.rewarded(
        pick(r, std::vector<std::string>{"f2,u,f1,a1,a2", "a2", "f3,a3,a1,f1", "a2,f2,a1", "u,a1", "u"}));
    auto& ads = w.start();
    const std::vector<AdPlacement> rewardedPlacements{AdPlacement::SkipReward, AdPlacement::Challenge,
                                                      AdPlacement::Frame,      AdPlacement::Gift,
                                                      AdPlacement::BestOffer,  AdPlacement::DoubleOffer};

    std::deque<Request> requests; // stable: callbacks add requests while others are read
    bool insideShow = false;
    bool open = true; // requests are still being made
    std::function<void(AdType)> request = [&](AdType type) {
        requests.push_back({type, w.frame(), w.engine.time().realTime()});
        const size_t id = requests.size() - 1;
        pipette::AdCallback done = [&, id](bool succ, bool rewarded, Advertiser) {
            EXPECT_FALSE(insideShow) << "a callback ran inside Show";
            Request& q = requests[id];
            ++q.calls;
            q.callFrame = w.frame();
            q.callTime = w.engine.time().realTime();
            q.succ = succ;
            q.rewarded = rewarded;
            // As the banner keeper does: ask again at once after a banner that did not come.
            if (q.type == AdType::Banner && !succ && open) request(AdType::Banner);
        };
        insideShow = true;
        if (type == AdType::Banner)
            ads.ShowBanner(done);
        else if (type == AdType::Interstitial)
            ads.ShowInterstitial(done);
        else
            ads.ShowRewardedVideo(done, pick(r, rewardedPlacements));
        insideShow = false;
    };

    request(AdType::Banner);
    const int frames = 60 * 40;
    for (int f = 0; f < frames; ++f) {
        if (r.value() < 0.02f) request(r.value() < 0.5f ? AdType::RewardedVideo : AdType::Interstitial);
        // Now and then the banners come down, as the banner keeper's refresh does; the video
        // network loads its banner only then.
        if (r.value() < 0.003f) ads.HideBanner();
        w.frames(1);
    }
    open = false;
    // Long enough for every network that went silent to run into the task's time limit.
    w.runSeconds(AdTask::AnswerTimeLimit + 5.0);

    // One confirmation per show: the network's "completed" or "earnedReward", whichever came,
    // or the video network's "finished" of a rewarded name.
    std::vector<double> rewardTimes;
    std::vector<std::tuple<int, std::string, int, int>> seen; // (network, unit, ad, show)
    auto confirm = [&](int network, const plat::AdNetworkSdk::Record& e) {
        std::tuple<int, std::string, int, int> show{network, e.unitId, e.ad, e.show};
        if (std::find(seen.begin(), seen.end(), show) != seen.end()) return;
        seen.push_back(show);
        rewardTimes.push_back(e.realTime);
    };
    int network = 0;
    for (plat::AdNetworkSdk* sdk : {&w.engine.service<plat::AdNetworkSdk>(),
                                    static_cast<plat::AdNetworkSdk*>(&w.engine.service<plat::SocialAdsSdk>())}) {
        ++network;
        for (const auto& e : sdk->history())
            if (e.event == "earnedReward" || e.event == "completed") confirm(network, e);
    }
    auto& videoNet = w.engine.service<plat::VideoNetSdk>();
    for (const auto& e : videoNet.history()) {
        plat::VideoNetPlacementKind kind;
        if (e.event == "finished" && videoNet.kindOf(e.unitId, kind) && kind == plat::VideoNetPlacementKind::Rewarded)
            confirm(3, e);
    }
    std::vector<bool> used(rewardTimes.size(), false);
    int rewardedCalls = 0;
    for (const Request& q : requests) {
        ASSERT_EQ(q.calls, 1) << "request of frame " << q.frame;
        EXPECT_GE(q.callFrame, q.frame + 2);
        if (!q.rewarded) continue;
        ++rewardedCalls;
        EXPECT_EQ(q.type, AdType::RewardedVideo);
        EXPECT_TRUE(q.succ);
    }
    // Every rewarded callback has a reward of its own that the network confirmed between the
    // request and the callback (earliest callbacks take the earliest rewards).
    std::vector<const Request*> rewarded;
    for (const Request& q : requests)
        if (q.rewarded) rewarded.push_back(&q);
    std::sort(rewarded.begin(), rewarded.end(), [](auto* a, auto* b) { return a->callTime < b->callTime; });
    for (const Request* q : rewarded) {
        bool found = false;
        for (size_t i = 0; i < rewardTimes.size() && !found; ++i)
            if (!used[i] && rewardTimes[i] >= q->realTime - 1e-9 && rewardTimes[i] <= q->callTime + 1e-9)
                used[i] = found = true;
        EXPECT_TRUE(found) << "a reward without a confirmed reward, request of frame " << q->frame;
    }
    EXPECT_EQ(ads.TasksInFlight(), 0u);
    if (onScreen) {
        EXPECT_GT(w.engine.service<plat::TestAdOverlay>().openedCount(), 0);
        EXPECT_FALSE(w.engine.service<plat::TestAdOverlay>().isShowing());
    }
    ::testing::Test::RecordProperty("rewarded" + std::to_string(run) + (onScreen ? "onScreen" : ""), rewardedCalls);
}

TEST(MediationProperty, EveryRequestIsAnsweredOnceLaterAndRewardsOnlyWhatTheNetworkConfirmed) {
    const int schedules = scheduleCount();
    for (int run = 0; run < schedules; ++run)
        for (bool onScreen : {false, true}) runMediationSchedule(run, onScreen);
}

} // namespace
