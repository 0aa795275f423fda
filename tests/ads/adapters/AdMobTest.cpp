/*
 * Drives the AdMob adapter through the mediator against a simulated network and checks what the
 * game, analytics and the SDK get to see. A test first sets the order strings and the network's
 * behaviour, then starts the world and runs it long enough for the preloads, and only then asks
 * for an ad. The answer arrives later, through the callback made by record(), so time has to
 * advance before the Outcome is read. Order entries count from one and unit indices from zero:
 * "a2" is unit 1. The last tests cover an unsupported platform and a mediator destroyed while an
 * ad is on screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/adapters/AdMob.h"
#include "platform/base/Log.h"
#include "platform/sdk/AdNetworkSdk.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/BannerAdView.h"
#include "platform/sdk/FullScreenAd.h"
#include "platform/system/DeviceProfile.h"
#include "support/AdsTestWorld.h"

namespace {
using pipette::AdMob;
using pipette::AdPlacement;
using pipette::Advertiser;
using pipette::test::AdsTestWorld;
using Json = nlohmann::json;
using Outcome = AdsTestWorld::Outcome;

struct AdMobWorld : AdsTestWorld {
    explicit AdMobWorld(Json admob = Json::object()) : AdsTestWorld(quickNetwork("admob", std::move(admob))) {}
    // The cast is unchecked and relies on AdMob being the first adapter in the mediator's list.
    AdMob& admob() { return static_cast<AdMob&>(*ads->Adapters().at(0)); }
    plat::AdNetworkSdk& sdk() { return engine.service<plat::AdNetworkSdk>(); }
    std::vector<std::string> adEvents() { return adEventsOf("admob"); }
};

using Lines = std::vector<std::string>;

// "a2" is tried first and is loaded, so the request ends there with index 1, which the log shows
// as AdMob_1; "a1" is not reached.
TEST(AdMob, AnInterstitialOfTheSecondUnitIsShownAndReportedUntilItCloses) {
    AdMobWorld w;
    w.orders.interstitial("a2,a1");
    w.start();
    w.runSeconds(1);
    plat::LogCapture log;
    Outcome out;
    w.ads->ShowInterstitial(w.record(out));
    w.runSeconds(1);
    EXPECT_TRUE(log.contains("[ads]ShowInterstitial-done:AdMob_1"));
    EXPECT_EQ(out.calls, 0); // on screen
    // Three seconds after the request the two-second show is over. The close triggers the
    // callback, which is why the count was still zero one second in.
    w.runSeconds(2);
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.succ);
    EXPECT_FALSE(out.rewarded);
    EXPECT_EQ(out.ad, Advertiser::AdMob);
    const std::string unit = w.admob().interstitialIds[1];
    EXPECT_EQ(w.adEvents(), Lines{"show interstitial " + unit});
    EXPECT_TRUE(log.contains("[ads]HandleAdClosed event received. sender: interstitial " + unit));
    w.runSeconds(1);
    EXPECT_TRUE(w.admob().Interstitials()[1]->isLoaded()); // reloaded after the close
}

TEST(AdMob, WithNothingLoadedEachTryReportsAFailedShowReloadsAndPassesOn) {
    // A fill rate of 0 makes the interstitial loads fail, so both entries of the order are offered
    // with nothing to show.
    AdMobWorld w(Json{{"fillRate", {{"interstitial", 0}}}});
    w.orders.interstitial("a2,a1");
    w.start();
    w.runSeconds(1);
    // Taken after the start-up loads have failed, so that the difference at the end counts just
    // the reloads.
    const int loadsBefore = w.sdk().count("failedToLoad");
    Outcome out;
    w.ads->ShowInterstitial(w.record(out));
    // Both offers and the final callback fit in four frames, because a refused show is answered
    // without waiting for the network.
    w.frames(4);
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.succ);
    const auto& ids = w.admob().interstitialIds;
    // The events follow the order string, "a2" before "a1", and not the order of the unit table.
    EXPECT_EQ(w.adEvents(), (Lines{"failed_show interstitial " + ids[1], "failed_show interstitial " + ids[0]}));
    w.runSeconds(1);
    EXPECT_EQ(w.sdk().count("failedToLoad"), loadsBefore + 2); // both reloaded (and failed again)
}

TEST(AdMob, AnIndexPastTheUnitsNeverShows) {
    AdMobWorld w;
    w.orders.rewarded("a3");
    w.start();
    w.runSeconds(4); // every rewarded ad of the mediator's placements loaded
    // Readiness is asked for the placement, not for an index. Checking it first proves that the
    // show below fails because of index 2 and not because nothing was loaded.
    ASSERT_TRUE(w.admob().IsRewardedVideoReady(AdPlacement::Challenge));
    Outcome out;
    w.ads->ShowRewardedVideo(w.record(out), AdPlacement::Challenge);
    w.frames(3);
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.succ);
    // The SDK was not asked to open anything: the index is refused before a unit is touched.
    EXPECT_EQ(w.sdk().count("opening"), 0);
}

TEST(AdMob, ABannerOfTheSecondUnitCreatesBothViewsLoadsOneAndSetsTheBannerHeight) {
    AdMobWorld w;
    w.orders.banner("a2");
    w.start();
    Outcome out;
    w.ads->ShowBanner(w.record(out));
    w.runSeconds(1);
    ASSERT_EQ(w.admob().Banners().size(), 2u);
    const auto& units = w.admob().unitid_banners;
    EXPECT_EQ(w.sdk().count("loaded", units[0]), 0);
    EXPECT_EQ(w.sdk().count("loaded", units[1]), 1);
    EXPECT_TRUE(w.admob().Banners()[1]->isVisible());
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.succ);
    // 158 pixels at 2.625 pixels per point, less 15 points.
    EXPECT_FLOAT_EQ(pipette::Ads::BannerHeight, 118.625f);
    EXPECT_EQ(w.adEvents(), (Lines{"loaded banner " + units[1], "show banner " + units[1]}));
    w.ads->HideBanner();
    EXPECT_FALSE(w.admob().Banners()[1]->isVisible());
    // BannerHeight is static and outlives the world, so it is put back for the tests that run
    // after this one.
    pipette::Ads::BannerHeight = 50.0f;
}

struct AdMobRewardCase {
    const char* name;
    Json admob;
    bool succ, rewarded;
    Lines events; // after the unit id is filled in for "%"
};

// The order of the events shows when each one is sent: the show event goes out at the close, so a
// reward confirmed during the video precedes it and a late one follows it. With the late reward
// there is still a single callback and it says rewarded, so the adapter cannot have answered at
// the close itself. A skipped video counts as served, without a reward.
TEST(AdMob, ARewardedVideoCallsBackOnceWithTheRewardItsNetworkConfirmed) {
    const AdMobRewardCase cases[] = {
        {"watched", Json::object(), true, true, {"reward_received rewarded_video %", "show rewarded_video %"}},
        {"reward reported after the close", {{"faults", {{"rewardAfterClose", 1}}}}, true, true,
         {"show rewarded_video %", "reward_received rewarded_video %"}},
        {"skipped", {{"watchRate", 0}}, true, false, {"show rewarded_video %"}},
        {"close and reward twice", {{"faults", {{"callbackTwice", 1}}}}, true, true,
         {"reward_received rewarded_video %", "show rewarded_video %"}},
        {"the show fails", {{"showFailRate", 1}}, false, false, {"failed_show rewarded_video %"}},
    };
    for (const AdMobRewardCase& c : cases) {
        // Each case gets a fresh world, so loads, counts and events of one case cannot leak into
        // the next.
        AdMobWorld w(c.admob);
        w.orders.rewarded("a1");
        w.start();
        w.runSeconds(8); // the preloads of all three placements are in, 1 to 2.5 s apart
        Outcome out;
        w.ads->ShowRewardedVideo(w.record(out), AdPlacement::Gift);
        w.runSeconds(4);
        EXPECT_EQ(out.calls, 1) << c.name;
        EXPECT_EQ(out.succ, c.succ) << c.name;
        EXPECT_EQ(out.rewarded, c.rewarded) << c.name;
        const std::string id = w.admob().GetPlacementId(AdPlacement::Gift, 0);
        Lines expected;
        // The loop copies each string because replace() changes it in place. Every event needs its
        // "%": without one, find() returns npos and replace() throws.
        for (std::string e : c.events) expected.push_back(e.replace(e.find('%'), 1, id));
        EXPECT_EQ(w.adEvents(), expected) << c.name;
    }
}

TEST(AdMob, TheRewardedShowEventCarriesTheTimeOnScreen) {
    AdMobWorld w;
    w.orders.rewarded("a2");
    w.start();
    w.runSeconds(4);
    Outcome out;
    w.ads->ShowRewardedVideo(w.record(out), AdPlacement::Challenge);
    w.runSeconds(4);
    ASSERT_TRUE(out.rewarded);
    int shows = 0;
    for (const Json& e : w.engine.service<plat::AnalyticsService>().events())
        if (e["category"] == "ad" && e["sdkName"] == "admob" && e["action"] == "show") {
            ++shows;
            // The two-second show is measured in whole frames, and at 60 frames a second one frame
            // is about 16.7 ms, so 20 ms allows for just over one.
            EXPECT_NEAR(e["durationMs"].get<double>(), 2000.0, 20.0);
        }
    // Without this count the loop would also pass if no show event had been sent at all.
    EXPECT_EQ(shows, 1);
}

TEST(AdMob, PlacementsWithoutUnitsBorrowTheChallengeUnitsOnTheirFirstRequest) {
    AdMobWorld w;
    w.orders.rewarded("a1");
    w.start();
    w.runSeconds(4);
    // Asking for readiness does not create the borrowed ads; the show request below does.
    EXPECT_FALSE(w.admob().IsRewardedVideoReady(AdPlacement::SkipReward));
    Outcome out;
    w.ads->ShowRewardedVideo(w.record(out), AdPlacement::SkipReward);
    w.frames(3);
    EXPECT_FALSE(out.succ); // created on this request, so still loading
    ASSERT_NE(w.admob().Rewards(AdPlacement::SkipReward), nullptr);
    EXPECT_EQ(w.admob().Rewards(AdPlacement::SkipReward)->at(0)->unitId(),
              w.admob().GetPlacementId(AdPlacement::Challenge, 0));
    // Borrowing affects just the ads that are created. The lookup by placement still answers with
    // an empty id.
    EXPECT_EQ(w.admob().GetPlacementId(AdPlacement::SkipReward, 0), "");
    w.runSeconds(1);
    EXPECT_TRUE(w.ads->IsRewardedVideoReady(AdPlacement::SkipReward));
}

TEST(AdMob, OffAndroidTheTablesAreEmptyAndEveryShowPassesOn) {
    AdMobWorld w;
    // The platform is switched before start(), so the adapter already sees an iPhone when it sets
    // up its units.
    w.engine.service<plat::DeviceProfile>().setPlatform(plat::DevicePlatform::IPhone);
    w.orders.banner("a1");
    w.orders.interstitial("a1");
    w.orders.rewarded("a1");
    w.start();
    w.runSeconds(4);
    Outcome banner, interstitial, rewarded;
    w.ads->ShowBanner(w.record(banner));
    w.ads->ShowInterstitial(w.record(interstitial));
    w.ads->ShowRewardedVideo(w.record(rewarded), AdPlacement::Challenge);
    w.runSeconds(1);
    // Each request still gets its one callback, so a caller is not left waiting on a platform
    // without units.
    for (const Outcome* o : {&banner, &interstitial, &rewarded}) {
        EXPECT_EQ(o->calls, 1);
        EXPECT_FALSE(o->succ);
    }
    EXPECT_TRUE(w.sdk().history().size() <= 1u); // at most the initialisation
}

TEST(AdMob, EventsOfDestroyedAdsAfterTheMediatorIsGoneAreHarmless) {
    AdMobWorld w(Json{{"faults", {{"callbackAfterDestroy", 1}}}});
    w.orders.interstitial("a1");
    w.start();
    w.runSeconds(1);
    Outcome out;
    w.ads->ShowInterstitial(w.record(out));
    w.frames(2);
    // Destroyed while the interstitial is on screen. The checks that follow use the static
    // Instance and the SDK, not w.ads, which belonged to this object.
    w.engine.destroy(&w.ads->object());
    w.runSeconds(4);
    EXPECT_EQ(pipette::Ads::Instance, nullptr);
    // The open request is dropped without an answer, even though the SDK still reports the close.
    EXPECT_EQ(out.calls, 0);
    EXPECT_GE(w.sdk().count("closed"), 1); // raised for the destroyed interstitials all the same
}

} // namespace
