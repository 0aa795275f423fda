/*
 * Drives the ad services through scripted profiles and checks which events come out, in what order
 * and when. A test hands a JSON profile to an SdkTestEngine, takes a service from its engine,
 * creates an ad, attaches handlers, then calls load or show and steps frames. Those calls only
 * start something and the handlers run in later frames, so what a test sees depends on how far it
 * has moved the time. Profile times are in seconds, and 60 frames make one second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/sdk/AdNetworkSdk.h"
#include "platform/sdk/BannerAdView.h"
#include "platform/sdk/FullScreenAd.h"
#include "platform/sdk/SocialAdsSdk.h"
#include "support/SdkTestEngine.h"

namespace {
using plat::AdNetworkSdk;
using plat::FullScreenAd;
using pipette::test::SdkTestEngine;
using Json = nlohmann::json;

// Builds a profile with fixed timings: both ends of each range are equal, so a load takes 0.5 s
// and a show 2 s. Keys of the section replace those of the base whole. The update accepts only an
// object, hence the check.
Json admob(Json section) {
    Json base = {{"loadSeconds", {0.5, 0.5}}, {"showSeconds", {2, 2}}, {"refreshSeconds", 0}};
    if (section.is_object()) base.update(section);
    return {{"admob", base}};
}

// Every handler of a full-screen ad appends its name and the frame it ran in.
struct Journal {
    std::vector<std::string> events;
    std::vector<int> frames;
    void attach(FullScreenAd& ad, plat::Engine& e) {
        // The inner lambda takes whatever arguments a handler is given and ignores them, so one
        // recorder fits every event. It holds the journal by pointer and the engine by reference,
        // so both must stay in place for as long as callbacks can arrive.
        auto note = [this, &e](const char* what) {
            return [this, &e, what](auto&&...) {
                events.push_back(what);
                frames.push_back(e.time().frameCount());
            };
        };
        ad.events.onLoaded = note("loaded");
        ad.events.onFailedToLoad = note("failedToLoad");
        ad.events.onOpening = note("opening");
        ad.events.onFailedToShow = note("failedToShow");
        ad.events.onClicked = note("clicked");
        ad.events.onCompleted = note("completed");
        ad.events.onEarnedReward = note("earnedReward");
        ad.events.onClosed = note("closed");
    }
};

using Events = std::vector<std::string>;

TEST(AdNetworkSdk, ALoadAnswersOnTheMainThreadAfterItsLatency) {
    SdkTestEngine t(admob(Json::object()));
    auto& sdk = t.engine.service<AdNetworkSdk>();
    auto ad = sdk.createInterstitial("unit-1");
    Journal j;
    j.attach(*ad, t.engine);
    ad->load();
    // 0.5 s is 30 frames, so after 29 the load is still one frame short.
    t.frames(29);
    EXPECT_TRUE(j.events.empty());
    EXPECT_FALSE(ad->isLoaded());
    t.frames(1);
    EXPECT_EQ(j.events, Events{"loaded"});
    EXPECT_EQ(j.frames, std::vector<int>{30});
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(sdk.count("loaded", "unit-1"), 1);
}

struct ShowCase {
    const char* name;
    Json profile;
    bool rewarded;
    Events events;
};

// The rates are 0 or 1, which leaves nothing to chance, and each case gets its own engine, so
// nothing carries over. show() is called even when no ad was loaded, and then adds no event: the
// no-fill case ends with failedToLoad alone.
TEST(AdNetworkSdk, AShowRaisesItsEventsByTheProfile) {
    const ShowCase cases[] = {
        {"interstitial", Json::object(), false, {"loaded", "opening", "closed"}},
        {"interstitial clicked", {{"clickRate", 1}}, false, {"loaded", "opening", "clicked", "closed"}},
        {"rewarded, watched", Json::object(), true, {"loaded", "opening", "completed", "earnedReward", "closed"}},
        {"rewarded, skipped", {{"watchRate", 0}}, true, {"loaded", "opening", "closed"}},
        {"reward after close", {{"faults", {{"rewardAfterClose", 1}}}}, true, {"loaded", "opening", "closed", "completed", "earnedReward"}},
        {"show fails", {{"showFailRate", 1}}, true, {"loaded", "failedToShow"}},
        {"no fill", {{"fillRate", {{"rewarded", 0}}}}, true, {"failedToLoad"}},
        {"callback twice", {{"faults", {{"callbackTwice", 1}}}}, false, {"loaded", "loaded", "opening", "closed", "closed"}},
        {"callback never", {{"faults", {{"callbackNever", 1}}}}, false, {}},
    };
    for (const ShowCase& c : cases) {
        SdkTestEngine t(admob(c.profile));
        auto& sdk = t.engine.service<AdNetworkSdk>();
        auto ad = c.rewarded ? sdk.createRewarded("u") : sdk.createInterstitial("u");
        Journal j;
        j.attach(*ad, t.engine);
        ad->load();
        t.runSeconds(1);
        // One second covers the 0.5 s load. The count taken here reveals a handler that runs
        // before show() returns.
        const size_t before = j.events.size();
        ad->show();
        EXPECT_EQ(j.events.size(), before) << c.name << ": nothing runs inside show()";
        // The show itself takes 2 s, so 4 s leave room for events that follow the close.
        t.runSeconds(4);
        EXPECT_EQ(j.events, c.events) << c.name;
        EXPECT_FALSE(ad->isShowing()) << c.name;
    }
}

TEST(AdNetworkSdk, ADestroyedAdFallsSilentUnlessTheFaultSaysOtherwise) {
    for (double fault : {0.0, 1.0}) {
        SdkTestEngine t(admob({{"faults", {{"callbackAfterDestroy", fault}}}}));
        auto ad = t.engine.service<AdNetworkSdk>().createInterstitial("u");
        Journal j;
        j.attach(*ad, t.engine);
        ad->load();
        // The load is not due for another 0.5 s, so normally nothing arrives at all. With the
        // fault a lone closed does, though this ad was never loaded or shown.
        ad->destroy();
        t.runSeconds(2);
        EXPECT_EQ(j.events, fault > 0 ? Events{"closed"} : Events{}) << "fault " << fault;
        EXPECT_FALSE(ad->isLoaded());
    }
}

TEST(AdNetworkSdk, EventsRaisedOffTheMainThreadArriveLaterAndMayChangeOrder) {
    // The seed is fixed because the bounds below depend on how the random draws fall.
    SdkTestEngine t(admob({{"seed", 7}, {"faults", {{"offMainThread", 1}}}}));
    auto& sdk = t.engine.service<AdNetworkSdk>();
    int reordered = 0;
    for (int i = 0; i < 40; ++i) {
        auto ad = sdk.createRewarded("u" + std::to_string(i));
        Journal j;
        j.attach(*ad, t.engine);
        ad->load();
        t.runSeconds(1);
        ASSERT_TRUE(ad->isLoaded());
        ad->show();
        t.runSeconds(3);
        // Events may change places, but none may be lost or doubled.
        ASSERT_EQ(j.events.size(), 5u);
        // In the usual order closed comes last, at index 4. At 2 or 3 something else arrived after
        // it.
        if (j.events[2] == "closed" || j.events[3] == "closed") ++reordered;
    }
    EXPECT_GT(reordered, 0);
    EXPECT_LT(reordered, 40);
}

TEST(AdNetworkSdk, BannersScaleByTheDisplayAndRefreshWhileShown) {
    SdkTestEngine t(admob({{"refreshSeconds", 10}}));
    auto& sdk = t.engine.service<AdNetworkSdk>();
    auto view = sdk.createBanner("b", plat::BannerAdSize::AnchoredAdaptive);
    auto standard = sdk.createBanner("s", plat::BannerAdSize::Standard);
    // The default device: 1080 x 2340 pixels at 2.625 pixels per point.
    EXPECT_EQ(view->heightInPixels(), 158.0f);
    // The adaptive banner spans the full width of the display.
    EXPECT_EQ(view->widthInPixels(), 1080.0f);
    EXPECT_EQ(standard->heightInPixels(), 131.0f);
    int loads = 0;
    // Shows the banner on each load, since only a shown one refreshes. The locals are captured by
    // reference, so the handler is good only while they live.
    view->events.onLoaded = [&] {
        ++loads;
        view->show();
    };
    view->loadAd();
    t.runSeconds(1);
    EXPECT_EQ(loads, 1);
    t.runSeconds(10);
    EXPECT_EQ(loads, 2);
    view->hide();
    t.runSeconds(20);
    EXPECT_EQ(loads, 2); // a hidden banner does not refresh
}

TEST(AdNetworkSdk, TheAudienceNetworkFollowsItsOwnSectionAndItsRegisteredObject) {
    // The two load times differ so that the sections can be told apart: with the admob time the ad
    // would be loaded after 30 frames instead of 60.
    SdkTestEngine t({{"admob", {{"loadSeconds", {0.5, 0.5}}}}, {"audience", {{"loadSeconds", {1, 1}}}}});
    auto& audience = t.engine.service<plat::SocialAdsSdk>();
    auto kept = audience.createInterstitial("kept");
    auto orphan = audience.createInterstitial("orphan");
    plat::SceneObject* owner = t.engine.createObject("Ads");
    plat::SceneObject* gone = t.engine.createObject("Gone");
    kept->registerWith(*owner);
    orphan->registerWith(*gone);
    kept->load();
    orphan->load();
    t.engine.destroy(gone);
    t.frames(59);
    EXPECT_FALSE(kept->isLoaded());
    t.frames(1);
    EXPECT_TRUE(kept->isLoaded());
    EXPECT_EQ(audience.count("loaded"), 1); // nothing comes through a destroyed object
    // The two services keep separate histories, so loads made through one leave no trace in the
    // other.
    EXPECT_EQ(t.engine.service<AdNetworkSdk>().history().size(), 0u);
}

TEST(AdNetworkSdk, InitialisationCompletesLater) {
    SdkTestEngine t(admob({{"initSeconds", 0.5}}));
    auto& sdk = t.engine.service<AdNetworkSdk>();
    std::string status;
    sdk.initialize([&](const std::string& s) { status = s; });
    t.frames(29);
    EXPECT_FALSE(sdk.isInitialized());
    // Frame 30 completes the 0.5 s. The callback must have run by then too, as the status is read
    // straight afterwards.
    t.frames(1);
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_FALSE(status.empty());
}

} // namespace
