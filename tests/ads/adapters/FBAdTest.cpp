/*
 * Checks the Facebook adapter through the mediator, with the network's loads and shows simulated.
 * Start-up preloads send analytics events of their own, so a test runs past them, notes the number
 * of events and compares just those added by its request. The order in which these events come
 * shows when the adapter reports a show, a reward and the reload. One test destroys the mediator
 * during a video and expects the network's events to stop with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/adapters/FBAd.h"
#include "platform/base/Log.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/FullScreenAd.h"
#include "platform/sdk/SocialAdsSdk.h"
#include "support/AdsTestWorld.h"

namespace {
using pipette::AdPlacement;
using pipette::Advertiser;
using pipette::FBAd;
using pipette::test::AdsTestWorld;
using Json = nlohmann::json;
using Outcome = AdsTestWorld::Outcome;
using Lines = std::vector<std::string>;

struct FBWorld : AdsTestWorld {
    explicit FBWorld(Json audience = Json::object()) : AdsTestWorld(quickNetwork("audience", std::move(audience))) {}
    // Finds the adapter by its advertiser instead of its position. The comparison is what makes
    // the unchecked cast valid, and a world without this adapter throws rather than returning a
    // wrong reference.
    FBAd& fb() {
        for (const auto& a : ads->Adapters())
            if (a->Advertiser() == Advertiser::FBAd) return static_cast<FBAd&>(*a);
        throw std::logic_error("no Facebook adapter");
    }
    // `from` is a position in the list of all analytics events, as returned by eventCount(), and
    // not a count of this network's events.
    Lines adEventsSince(size_t from) { return adEventsOf("fb ad", from); }
    size_t eventCount() { return engine.service<plat::AnalyticsService>().events().size(); }
};

// "f2" heads the order, so index 1 is shown and the entries after it are not tried. The other
// entries make sure that a wrong fallback would show up in the outcome or in the log.
TEST(FBAd, TheFirstTryOfTheRewardedOrderShowsTheChallengesSecondVideo) {
    FBWorld w;
    w.orders.rewarded("f2,u,f1,a1,a2");
    w.start();
    w.runSeconds(12); // the four rewarded preloads done
    ASSERT_TRUE(w.fb().IsRewardedVideoReady(AdPlacement::Challenge));
    plat::LogCapture log;
    // Taken after the preloads, whose own request and loaded events would otherwise be part of the
    // comparison.
    const size_t before = w.eventCount();
    Outcome out;
    w.ads->ShowRewardedVideo(w.record(out), AdPlacement::Challenge);
    w.runSeconds(4);
    EXPECT_TRUE(log.contains("[ads]ShowRewardedVideo-done:FBAd_1"));
    EXPECT_TRUE(log.contains("[ads]RewardedVideo ad complete."));
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.succ);
    EXPECT_TRUE(out.rewarded);
    EXPECT_EQ(out.ad, Advertiser::FBAd);
    const std::string id = w.fb().GetPlacementId(AdPlacement::Challenge, 1);
    // The show event comes first, so it is sent when the video starts and not at its close. The
    // trailing request and loaded events are the reload of the same id.
    EXPECT_EQ(w.adEventsSince(before), (Lines{"show rewarded_video " + id, "reward_received rewarded_video " + id,
                                              "request rewarded_video " + id, "loaded rewarded_video " + id}));
}

TEST(FBAd, PlacementsWithoutVideosOfTheirOwnAlwaysPassOn) {
    FBWorld w;
    w.orders.rewarded("f1,f3");
    w.start();
    w.runSeconds(12); // the four rewarded preloads done
    const size_t before = w.eventCount();
    Outcome out;
    w.ads->ShowRewardedVideo(w.record(out), AdPlacement::BestOffer);
    w.frames(4);
    // Both entries are refused, but the caller hears of it once, after the last one.
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.succ);
    // The id of the entry's index labels the event; "f3" lies outside the table, and analytics
    // refuses an event without an id.
    EXPECT_EQ(w.adEventsSince(before), Lines{"failed_show rewarded_video " + w.fb().GetPlacementId(AdPlacement::BestOffer, 0)});
    // "f3" means index 2, and the table answers an index past its end with an empty string instead
    // of failing.
    EXPECT_EQ(w.fb().GetPlacementId(AdPlacement::Challenge, 2), "");
}

TEST(FBAd, AnInterstitialIsReportedAtTheShowAndReloadedAfterTheClose) {
    FBWorld w;
    w.orders.interstitial("f1");
    w.start();
    w.runSeconds(12); // past the four rewarded preloads too
    const std::string id = w.fb().GetPlacementId(AdPlacement::Interstitial, 0);
    const size_t before = w.eventCount();
    Outcome out;
    w.ads->ShowInterstitial(w.record(out));
    // Covers the show, its close and the reload that follows, whose loaded event is the last one
    // expected below.
    w.runSeconds(3);
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.succ);
    EXPECT_FALSE(out.rewarded);
    EXPECT_EQ(out.ad, Advertiser::FBAd);
    // One show event, then the request and loaded pair of the reload. No reward event may appear,
    // since an interstitial does not give one.
    EXPECT_EQ(w.adEventsSince(before),
              (Lines{"show interstitial " + id, "request interstitial " + id, "loaded interstitial " + id}));
}

TEST(FBAd, TheVideosEventsStopWithTheMediatorsObject) {
    FBWorld w;
    w.orders.rewarded("f1");
    w.start();
    w.runSeconds(12); // the four rewarded preloads done
    Outcome out;
    w.ads->ShowRewardedVideo(w.record(out), AdPlacement::Gift);
    // Lets the video start, so that the object is destroyed while a request is still open.
    w.frames(2);
    // Capturing starts just before the destruction, which is what writes the message checked
    // below.
    plat::LogCapture log;
    w.engine.destroy(&w.ads->object());
    w.runSeconds(4);
    EXPECT_TRUE(log.contains("[ads]FBAd was destroyed!"));
    EXPECT_EQ(out.calls, 0);
    // The show would have ended well within the four seconds. A count of zero means that the close
    // was not even raised by the SDK, unlike an adapter that merely ignores it.
    EXPECT_EQ(w.engine.service<plat::SocialAdsSdk>().count("closed"), 0);
}

} // namespace
