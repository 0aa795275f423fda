/*
 * Tests the video network's adapter, which works with named placements, each of which has to be
 * ready before it can be shown. Requests go through the mediator, the simulated SDK reports how
 * each show ended, and the adapter turns that report into a callback, analytics events and a new
 * load. The tests follow this path for rewarded videos, interstitials and banners, including
 * reports that come twice, late or after the mediator is gone. Most of them begin with
 * startReady(), which sets the orders, starts the world and waits for the start-up loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/adapters/VideoNetAd.h"
#include "ads/mediator/AdNames.h"
#include "platform/base/Log.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/VideoNetSdk.h"
#include "support/AdsTestWorld.h"

namespace {
using pipette::AdPlacement;
using pipette::Advertiser;
using pipette::VideoNetAd;
using pipette::test::AdsTestWorld;
using plat::VideoNetShowResult;
using Json = nlohmann::json;
using Outcome = AdsTestWorld::Outcome;
using Lines = std::vector<std::string>;

// The game's networks, the video network's loads answering in half a second and its shows
// lasting two; `overrides` go on top of its section.
struct VideoNetWorld : AdsTestWorld {
    // profileFor() is static because it supplies the argument of the base constructor, which runs
    // before this object's members exist.
    explicit VideoNetWorld(Json overrides = Json::object()) : AdsTestWorld(profileFor(std::move(overrides))) {}
    static Json profileFor(Json overrides) {
        Json section = {{"initSeconds", 0.2}, {"placements", videoNetPlacements()}};
        // update() merges just the top level: an override of "placements" would replace the whole
        // table, not add to it. It throws on a value that is no object, hence the check.
        if (overrides.is_object()) section.update(overrides);
        return quickNetwork("videonet", section);
    }
    // Matching the advertiser first makes the unchecked cast valid. The adapter's position in the
    // list is not relied on.
    VideoNetAd& video() {
        for (const auto& a : ads->Adapters())
            if (a->Advertiser() == Advertiser::VideoNetAd) return static_cast<VideoNetAd&>(*a);
        throw std::logic_error("no video-network adapter");
    }
    plat::VideoNetSdk& sdk() { return engine.service<plat::VideoNetSdk>(); }
    Lines adEventsSince(size_t from) { return adEventsOf("videonet ads", from); }
    size_t eventCount() { return engine.service<plat::AnalyticsService>().events().size(); }
    // Started with every order "u" (the interstitial's as given), past the start-up loads. The
    // orders are read when the remote configuration starts, so they are set before the start.
    void startReady(const std::string& interstitial = "u") {
        // With "u" as the sole entry, a refused request has no other network to go to and ends as
        // a failure. A test that needs a fallback names it, as "u,f1" does for the interstitial.
        orders.banner("u");
        orders.interstitial(interstitial);
        orders.rewarded("u");
        start();
        runSeconds(4);
    }
};

// Checks for a single callback as well as its contents, since a second one could overwrite the
// fields unnoticed. `what` names the case, because a failure in here would otherwise point to this
// function and not to the caller. For a request that no network served, `ad` has to be AdMob.
void expectVideoNetOutcome(const Outcome& out, bool succ, bool rewarded, Advertiser ad, const std::string& what) {
    EXPECT_EQ(out.calls, 1) << what;
    EXPECT_EQ(out.succ, succ) << what;
    EXPECT_EQ(out.rewarded, rewarded) << what;
    EXPECT_EQ(out.ad, ad) << what;
}

TEST(VideoNetAd, StartUpLoadsTheInterstitialAtOnceAndTheRewardedNamesAfterAWait) {
    VideoNetWorld w;
    plat::LogCapture log;
    w.start();
    // 0.2 + 0.5 = 0.7 s makes the interstitial ready just before the check, while the shortest
    // rewarded wait of 1 s has not even ended.
    w.runSeconds(0.8); // initialisation 0.2 s, the load 0.5 s; the rewarded ones wait 1 to 2.5 s
    EXPECT_TRUE(w.sdk().isReady("video"));
    EXPECT_FALSE(w.sdk().isReady("rewardedVideo"));
    w.runSeconds(3.2);
    Lines ready;
    // The history keeps the order of the reports, so the comparison also proves the sequence of
    // the loads: the interstitial first, then the rewarded names one after another.
    for (const auto& r : w.sdk().history())
        if (r.event == "ready") ready.push_back(r.unitId);
    EXPECT_EQ(ready, (Lines{"video", "rewardedVideo", "skin", "gift", "bestreward", "doublereward", "skinreward"}));
    EXPECT_EQ(w.sdk().gameId(), "4718253"); // the Android id on the default device
    EXPECT_TRUE(log.contains("[ads]VideoNet IsSupported: True"));
    EXPECT_TRUE(log.contains("[ads]VideoNet gameId: 4718253"));
    EXPECT_TRUE(log.contains("[ads]VideoNet IsInitialized: True"));
    EXPECT_FALSE(w.sdk().isReady("banner")); // loaded only once a banner is hidden
}

struct VideoNetNameCase {
    // The placement the game asks for.
    AdPlacement placement;
    // The name the SDK is expected to start, which may belong to another placement.
    const char* shown;
    Lines events; // what analytics accepted
};

// Each placement is shown in a world of its own, so a start count of 1 belongs to that request
// alone. SkipReward and Challenge both show "rewardedVideo", but just Challenge has that name in
// its table. The reward event uses the name that was shown, which is why SkipReward still gets one
// although its show event is refused.
TEST(VideoNetAd, EachRewardedPlacementShowsItsNameAndLabelsItsEvents) {
    const VideoNetNameCase cases[] = {
        // No name of its own: it shows the first one, and its show event's empty id is refused.
        {AdPlacement::SkipReward, "rewardedVideo", {"reward_received rewarded_video rewardedVideo"}},
        {AdPlacement::Challenge, "rewardedVideo",
         {"show rewarded_video rewardedVideo", "reward_received rewarded_video rewardedVideo"}},
        {AdPlacement::Frame, "skin", {"show rewarded_video skin", "reward_received rewarded_video skin"}},
        {AdPlacement::Gift, "gift", {"show rewarded_video gift", "reward_received rewarded_video gift"}},
        {AdPlacement::BestOffer, "bestreward",
         {"show rewarded_video bestreward", "reward_received rewarded_video bestreward"}},
        {AdPlacement::DoubleOffer, "doublereward",
         {"show rewarded_video doublereward", "reward_received rewarded_video doublereward"}},
        {AdPlacement::SkinReward, "skinreward",
         {"show rewarded_video skinreward", "reward_received rewarded_video skinreward"}},
    };
    for (const VideoNetNameCase& c : cases) {
        const std::string what = pipette::ToString(c.placement);
        VideoNetWorld w;
        w.startReady();
        ASSERT_TRUE(w.video().IsRewardedVideoReady(c.placement)) << what;
        plat::LogCapture log;
        const size_t before = w.eventCount();
        Outcome out;
        w.ads->ShowRewardedVideo(w.record(out), c.placement);
        // Three seconds hold the two-second show and the half-second reload that the last check of
        // the loop needs.
        w.runSeconds(3);
        expectVideoNetOutcome(out, true, true, Advertiser::VideoNetAd, what);
        EXPECT_EQ(w.sdk().count("start", c.shown), 1) << what;
        EXPECT_EQ(w.adEventsSince(before), c.events) << what;
        EXPECT_TRUE(log.contains("[ads]" + std::string(31, '-') + "Show_VideoNetAd")) << what;
        EXPECT_TRUE(log.contains("[ads]ShowRewardedVideo-done:VideoNetAd_0")) << what;
        EXPECT_TRUE(log.contains("[ads]Video completed - Offer a reward to the player")) << what;
        EXPECT_TRUE(w.sdk().isReady(c.shown)) << what << ": loaded again after the finish";
    }
    VideoNetWorld w;
    w.startReady();
    EXPECT_EQ(w.video().GetPlacementId(AdPlacement::SkipReward, 0), "");
    // Interstitial and banner have a name at index 1 as well, although "u" in the orders means
    // index 0.
    EXPECT_EQ(w.video().GetPlacementId(AdPlacement::Interstitial, 1), "video");
    EXPECT_EQ(w.video().GetPlacementId(AdPlacement::Banner, 1), "banner");
    // Tells the rewarded names from the others; "video" is the interstitial's name and must not
    // count as one.
    EXPECT_TRUE(w.video().IsRewardPlacementId("doublereward"));
    EXPECT_FALSE(w.video().IsRewardPlacementId("video"));
}

struct VideoNetFinishCase {
    const char* name;
    bool rewardedVideo; // else an interstitial
    Json profile;
    bool succ, rewarded;
    Advertiser ad;
    Lines events;
};

// For an interstitial, skipped and finished both count as served; a rewarded video pays out only
// when finished. A failure sends the request on, which ends here because the order has no other
// entry. The show event is expected even in the failing cases, so it is sent with the show and not
// with its result. When a skip is followed by a finish, the single callback says rewarded, so the
// skip alone does not settle the answer at once.
TEST(VideoNetAd, HowTheNetworkSaysAShowEndedDecidesTheCallback) {
    const Advertiser V = Advertiser::VideoNetAd;
    const Advertiser none = Advertiser::AdMob; // the mediator's answer when no network served
    const VideoNetFinishCase cases[] = {
        {"interstitial watched", false, Json::object(), true, false, V, {"show interstitial video"}},
        {"interstitial skipped", false, {{"watchRate", 0}}, true, false, V, {"show interstitial video"}},
        {"interstitial fails to show", false, {{"showFailRate", 1}}, false, false, none, {"show interstitial video"}},
        {"video watched", true, Json::object(), true, true, V,
         {"show rewarded_video gift", "reward_received rewarded_video gift"}},
        // Served without reward: the request does not go on to another network.
        {"video skipped", true, {{"watchRate", 0}}, true, false, V, {"show rewarded_video gift"}},
        {"video fails to show", true, {{"showFailRate", 1}}, false, false, none, {"show rewarded_video gift"}},
        {"video finished twice", true, {{"faults", {{"callbackTwice", 1}}}}, true, true, V,
         {"show rewarded_video gift", "reward_received rewarded_video gift"}},
        {"video skipped, then finished", true, {{"faults", {{"rewardAfterClose", 1}}}}, true, true, V,
         {"show rewarded_video gift", "reward_received rewarded_video gift"}},
    };
    for (const VideoNetFinishCase& c : cases) {
        VideoNetWorld w(c.profile);
        w.startReady();
        // Start-up events are left out of the comparison, so each expected list holds just what
        // this one request caused.
        const size_t before = w.eventCount();
        Outcome out;
        if (c.rewardedVideo)
            w.ads->ShowRewardedVideo(w.record(out), AdPlacement::Gift);
        else
            w.ads->ShowInterstitial(w.record(out));
        w.runSeconds(3);
        expectVideoNetOutcome(out, c.succ, c.rewarded, c.ad, c.name);
        EXPECT_EQ(w.adEventsSince(before), c.events) << c.name;
        // The finish report comes about two seconds after the request and a load takes half a
        // second, so the name is ready again by now.
        w.runSeconds(1);
        // Every finish report, a failed one too, loads the name again.
        EXPECT_TRUE(w.sdk().isReady(c.rewardedVideo ? "gift" : "video")) << c.name;
    }
}

TEST(VideoNetAd, AShowFailureReportedTwicePassesTheRequestOnOnce) {
    VideoNetWorld w(Json{{"showFailRate", 1}, {"faults", {{"callbackTwice", 1}}}});
    // The second entry gives the request somewhere to go, so that passing on once and passing on
    // twice end differently: once stops at "f1", twice runs off the end of the order.
    w.startReady("u,f1");
    Outcome out;
    w.ads->ShowInterstitial(w.record(out));
    // Long enough for the first network to report its failure twice and for the second one to show
    // its interstitial to the end.
    w.runSeconds(8);
    // Passed on twice, the request would skip past the Audience Network's interstitial and end.
    expectVideoNetOutcome(out, true, false, Advertiser::FBAd, "served by the next network");
}

TEST(VideoNetAd, ANameThatIsNotReadyPassesOnAtOnceAndIsNotLoadedAgain) {
    VideoNetWorld w(Json{{"fillRate", {{"interstitial", 0}, {"rewarded", 0}}}});
    w.startReady();
    // The failed start-up loads are already in this count, so any rise afterwards would be a new
    // load.
    const int errors = w.sdk().count("error");
    const size_t before = w.eventCount();
    Outcome inter, gift;
    const int asked = w.frame();
    w.ads->ShowInterstitial(w.record(inter));
    w.ads->ShowRewardedVideo(w.record(gift), AdPlacement::Gift);
    w.frames(3);
    // A name that is not ready is refused without asking the SDK, so the callback comes a fixed
    // three frames after the request instead of after a load or a show.
    EXPECT_EQ(inter.frame, asked + 3);
    expectVideoNetOutcome(inter, false, false, Advertiser::AdMob, "interstitial");
    expectVideoNetOutcome(gift, false, false, Advertiser::AdMob, "gift");
    // Each refusal sends one event, labelled with the name that was not ready. No show event may
    // appear.
    EXPECT_EQ(w.adEventsSince(before), (Lines{"failed_show interstitial video", "failed_show rewarded_video gift"}));
    w.runSeconds(3);
    // A reload normally follows a finish report. Nothing was shown here, so there is no report and
    // no reload, even after three seconds.
    EXPECT_EQ(w.sdk().count("error"), errors); // no load was asked for
}

TEST(VideoNetAd, TheBannerServesOnlyOnceAHideHasLoadedIt) {
    VideoNetWorld w;
    w.startReady();
    size_t before = w.eventCount();
    Outcome first;
    // No banner has been loaded yet, so this request is refused like any other name that is not
    // ready.
    w.ads->ShowBanner(w.record(first));
    w.frames(3);
    expectVideoNetOutcome(first, false, false, Advertiser::AdMob, "before any hide");
    EXPECT_EQ(w.adEventsSince(before), Lines{"failed_show banner banner"});

    // There is no banner to take down here; the hide matters because it starts the load.
    w.ads->HideBanner();
    w.runSeconds(1);
    ASSERT_TRUE(w.sdk().isReady("banner"));
    plat::LogCapture log;
    // Moves the mark past the failed request, so that its failed_show event is not compared again.
    before = w.eventCount();
    Outcome second;
    w.ads->ShowBanner(w.record(second));
    w.runSeconds(0.5);
    expectVideoNetOutcome(second, true, false, Advertiser::VideoNetAd, "after the hide");
    EXPECT_EQ(w.adEventsSince(before), Lines{"show banner banner"});
    EXPECT_TRUE(w.sdk().isBannerVisible());
    EXPECT_EQ(w.sdk().bannerPosition(), plat::VideoNetBannerPosition::BottomCenter);
    EXPECT_TRUE(log.contains("[ads]ShowBanner-done:VideoNetAd_0"));

    w.ads->HideBanner(); // destroys it and loads the next one
    EXPECT_FALSE(w.sdk().isBannerVisible());
    // Checked in the same frame as the hide. The new load takes half a second, so the banner
    // cannot be ready yet.
    EXPECT_FALSE(w.sdk().isReady("banner"));
    w.runSeconds(1);
    EXPECT_TRUE(w.sdk().isReady("banner"));
}

// Only Failed sends a banner request on. Skipped is treated like Finished, because the banner was
// on screen either way, and neither of them brings a reward.
TEST(VideoNetAd, ABannerFinishReportServesUnlessItFailed) {
    const std::pair<VideoNetShowResult, bool> cases[] = {
        {VideoNetShowResult::Failed, false}, {VideoNetShowResult::Skipped, true}, {VideoNetShowResult::Finished, true}};
    for (const auto& [result, served] : cases) {
        VideoNetWorld w;
        w.startReady();
        // Loads the banner; without this hide the request below would be refused before any report
        // could matter.
        w.ads->HideBanner();
        w.runSeconds(1);
        Outcome out;
        w.ads->ShowBanner(w.record(out));
        w.frames(2); // offered and shown; the SDK's own reports still on their way
        ASSERT_TRUE(w.sdk().isBannerVisible());
        w.sdk().hideBanner(); // drops them, so only this report speaks
        // Calls the adapter's listener directly, standing in for the SDK, since each of the three
        // results has to be tried on a banner that is already showing.
        w.video().OnVideoNetDidFinish("banner", result);
        w.frames(3);
        // A failed report leaves the request without a network, so the mediator answers with AdMob
        // and no success.
        expectVideoNetOutcome(out, served, false, served ? Advertiser::VideoNetAd : Advertiser::AdMob, plat::toString(result));
    }
}

// SkipReward and Challenge share the name "rewardedVideo", so a report that carries just this name
// could be matched to the wrong request. The task of the show has to stay in place when a later
// request for the same name is refused.
TEST(VideoNetAd, AFinishReportGoesToTheTaskOfTheShowNotToALaterRefusedRequest) {
    VideoNetWorld w;
    w.startReady();
    const size_t before = w.eventCount();
    Outcome skip, challenge;
    w.ads->ShowRewardedVideo(w.record(skip), AdPlacement::SkipReward);
    // Half a second into the two-second show, so the name is in use when the second request comes.
    w.runSeconds(0.5);
    // The same name, still on screen: not ready, so this request is refused and passes on.
    w.ads->ShowRewardedVideo(w.record(challenge), AdPlacement::Challenge);
    w.runSeconds(3);
    expectVideoNetOutcome(challenge, false, false, Advertiser::AdMob, "the refused request");
    expectVideoNetOutcome(skip, true, true, Advertiser::VideoNetAd, "the shown one");
    // The refused request is reported first, while the video is still running, and the reward
    // comes at its end. There is no show event, because the id of SkipReward is empty and
    // analytics refuses it.
    EXPECT_EQ(w.adEventsSince(before), (Lines{"failed_show rewarded_video rewardedVideo",
                                              "reward_received rewarded_video rewardedVideo"}));
}

TEST(VideoNetAd, OnAPlatformTheNetworkDoesNotSupportEveryRequestPassesOn) {
    VideoNetWorld w(Json{{"supported", false}});
    plat::LogCapture log;
    w.startReady();
    // On a supported platform a hide loads the next banner. Here it must not reach the SDK, which
    // the empty history at the end confirms.
    w.ads->HideBanner();
    w.runSeconds(1);
    EXPECT_TRUE(log.contains("[ads]VideoNet IsSupported: False"));
    EXPECT_FALSE(log.contains("[ads]VideoNet gameId"));
    EXPECT_FALSE(w.sdk().isInitialized());
    // Readiness has to be false for these placements rather than an error, although the network
    // was not initialised.
    for (AdPlacement p : {AdPlacement::SkipReward, AdPlacement::Challenge, AdPlacement::Frame, AdPlacement::Gift,
                          AdPlacement::BestOffer, AdPlacement::DoubleOffer})
        EXPECT_FALSE(w.video().IsRewardedVideoReady(p)) << pipette::ToString(p);
    const size_t before = w.eventCount();
    Outcome banner, inter, video;
    w.ads->ShowBanner(w.record(banner));
    w.ads->ShowInterstitial(w.record(inter));
    w.ads->ShowRewardedVideo(w.record(video), AdPlacement::Challenge);
    w.frames(3);
    expectVideoNetOutcome(banner, false, false, Advertiser::AdMob, "banner");
    expectVideoNetOutcome(inter, false, false, Advertiser::AdMob, "interstitial");
    expectVideoNetOutcome(video, false, false, Advertiser::AdMob, "rewarded");
    // The names come from the adapter's own table and not from the SDK, so refused requests are
    // labelled even without initialisation.
    EXPECT_EQ(w.adEventsSince(before), (Lines{"failed_show banner banner", "failed_show interstitial video",
                                              "failed_show rewarded_video rewardedVideo"}));
    // Stricter than looking at separate counts: neither the start-up loads, the hide nor the three
    // requests left a trace in the SDK.
    EXPECT_EQ(w.sdk().history().size(), 0u);
}

TEST(VideoNetAd, TheNetworksReportsStopWithTheMediator) {
    VideoNetWorld w;
    w.startReady();
    const size_t before = w.eventCount();
    Outcome out;
    w.ads->ShowRewardedVideo(w.record(out), AdPlacement::Frame);
    // Enough for the show to start and send its event, but far short of its end, so the finish
    // report comes after the destruction.
    w.frames(2);
    w.engine.destroy(&w.ads->object());
    w.runSeconds(4);
    EXPECT_EQ(w.sdk().count("finished", "skin"), 1); // the network still told its listeners
    // The request is dropped with the mediator; its callback is not made, neither as a success nor
    // as a failure.
    EXPECT_EQ(out.calls, 0);
    // Only the show event sent before the destruction is there. The finish would have added a
    // reward event if the adapter had still been listening.
    EXPECT_EQ(w.adEventsSince(before), Lines{"show rewarded_video skin"});
}

} // namespace
