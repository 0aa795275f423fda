/*
 * Follows single ad requests frame by frame, from the Show call to the callback. A fake network
 * either passes an offer on at once or, with takes set, keeps it and stays silent until the test
 * reports through the task stored in the offer. The tests note the frame before acting and compare
 * later frames with it, so they fix the order of offers, the delay of the callback, the time
 * limits and the rule that a request calls back once. Outcome collects the callback's arguments,
 * its frame and the number of calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ads/task/AdTask.h"
#include "platform/base/Log.h"
#include "support/AdsTestWorld.h"

namespace {
using pipette::AdTask;
using pipette::Advertiser;
using pipette::AdPlacement;
using pipette::test::AdsTestWorld;
using Outcome = AdsTestWorld::Outcome;

// Frames of 1/60 s until `seconds` of real time have passed, rounded up.
int framesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.999); }

TEST(AdTask, AnEmptyListCallsBackUnservedTwoFramesAfterTheRequest) {
    AdsTestWorld w;
    w.orders.interstitial("x"); // nothing that names a network
    auto& ads = w.startWithFakes({Advertiser::AdMob});
    Outcome out;
    const int f = w.frame();
    ads.ShowInterstitial(w.record(out));
    EXPECT_EQ(out.calls, 0); // never inside Show
    w.frames(3);
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.frame, f + 2);
    EXPECT_FALSE(out.succ);
    EXPECT_FALSE(out.rewarded);
    // The callback names AdMob although no network was asked, so a caller has to read the success
    // flag before it believes the advertiser.
    EXPECT_EQ(out.ad, Advertiser::AdMob);
    EXPECT_EQ(ads.TasksInFlight(), 0u);
}

TEST(AdTask, NetworksThatPassOnAreAskedOnePerFrameAndTheCallbackFollowsTheLast) {
    AdsTestWorld w;
    w.orders.banner("a1,u,a2");
    auto& ads = w.startWithFakes({Advertiser::AdMob, Advertiser::VideoNetAd});
    Outcome out;
    const int f = w.frame();
    ads.ShowBanner(w.record(out));
    w.frames(10);
    auto& admob = w.fake(Advertiser::AdMob);
    auto& video = w.fake(Advertiser::VideoNetAd);
    ASSERT_EQ(admob.offers.size(), 2u);
    ASSERT_EQ(video.offers.size(), 1u);
    EXPECT_EQ(admob.offers[0].frame, f + 1);
    EXPECT_EQ(admob.offers[0].idIdx, 0);
    EXPECT_EQ(video.offers[0].frame, f + 2);
    EXPECT_EQ(admob.offers[1].frame, f + 3);
    EXPECT_EQ(admob.offers[1].idIdx, 1);
    EXPECT_EQ(out.calls, 1);
    // The offers take frames f+1 to f+3, the end of the list is met at f+4 and the callback comes
    // one frame later. An empty list follows the same count and gives f+2.
    EXPECT_EQ(out.frame, f + 5);
    EXPECT_FALSE(out.succ);
}

TEST(AdTask, TheFirstReportWinsAndAFailureAfterItStillOffersTheNextNetwork) {
    AdsTestWorld w;
    w.orders.banner("a1,u");
    auto& ads = w.startWithFakes({Advertiser::AdMob, Advertiser::VideoNetAd});
    auto& admob = w.fake(Advertiser::AdMob);
    admob.takes = true;
    Outcome out;
    ads.ShowBanner(w.record(out));
    w.frames(1);
    ASSERT_EQ(admob.offers.size(), 1u);
    auto task = admob.offers[0].task;
    const int r = w.frame();
    task->OnAdCompletedSuccess(Advertiser::AdMob);
    task->OnAdCompletedSuccess(Advertiser::FBAd); // a second success in the same frame is dropped
    // ReqNextAd moves the task along its list even though the outcome is already settled: the task
    // stays finished, VideoNetAd still gets its offer, and the callback keeps the first report's
    // values.
    task->ReqNextAd();                           // a banner that then fails to reload
    EXPECT_TRUE(task->IsFinished());
    w.frames(3);
    EXPECT_EQ(out.calls, 1);
    // A report only settles the outcome; the callback runs in the following frame, not inside the
    // network's call.
    EXPECT_EQ(out.frame, r + 1);
    EXPECT_TRUE(out.succ);
    EXPECT_EQ(out.ad, Advertiser::AdMob);
    ASSERT_EQ(w.fake(Advertiser::VideoNetAd).offers.size(), 1u); // the banner goes on to the next network
    w.frames(3);
    EXPECT_EQ(out.calls, 1); // and the end of the list finishes nothing more
}

TEST(AdTask, ANetworkThatNeverAnswersEndsTheRequestAtTheTimeLimit) {
    AdsTestWorld w;
    w.orders.interstitial("a1");
    auto& ads = w.startWithFakes({Advertiser::AdMob});
    w.fake(Advertiser::AdMob).takes = true;
    Outcome out;
    ads.ShowInterstitial(w.record(out));
    w.frames(1); // offered now
    // Stops one frame short of the limit counted from the offer, where the request must still be
    // open. The three frames after it cover the limit itself and the delivery of the callback.
    w.frames(framesFor(AdTask::AnswerTimeLimit) - 1);
    EXPECT_EQ(out.calls, 0);
    w.frames(3);
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.succ);
    EXPECT_EQ(ads.TasksInFlight(), 0u);
    // The network's answer, should it come after all, changes nothing.
    w.fake(Advertiser::AdMob).offers[0].task->OnAdCompletedSuccess(Advertiser::AdMob);
    w.frames(2);
    EXPECT_EQ(out.calls, 1);
}

struct GraceCase {
    const char* name;
    int rewardAfterFrames; // frames after the close; -1: no reward report at all
    bool rewarded;
    int callbackAfterFrames; // after the close
};

TEST(AdTask, ACloseWaitsBrieflyForTheRewardReport) {
    const int grace = framesFor(AdTask::RewardGrace);
    // A reward in time brings the callback one frame after itself, otherwise the end of the grace
    // brings it. A reward at 2 gives 3, one at grace - 1 gives grace, and one at grace + 2 comes
    // too late, so the request ends unrewarded at grace.
    const GraceCase cases[] = {
        {"reward in the same frame", 0, true, 1},
        {"reward two frames later", 2, true, 3},
        {"reward just inside the grace", grace - 1, true, grace},
        {"reward after the grace", grace + 2, false, grace},
        {"no reward", -1, false, grace},
    };
    for (const GraceCase& c : cases) {
        AdsTestWorld w;
        w.orders.rewarded("a1");
        auto& ads = w.startWithFakes({Advertiser::AdMob});
        w.fake(Advertiser::AdMob).takes = true;
        Outcome out;
        ads.ShowRewardedVideo(w.record(out), AdPlacement::Challenge);
        w.frames(1);
        auto task = w.fake(Advertiser::AdMob).offers.at(0).task;
        const int close = w.frame();
        // The close comes with a false reward flag, which is not final yet: a true report within
        // the grace still turns the outcome into a rewarded one.
        task->OnAdCompletedSuccess(false, Advertiser::AdMob);
        // Runs past the latest report, at grace + 2, so that a second callback caused by it would
        // show up in the call count.
        for (int i = 0; i <= grace + 4; ++i) {
            if (i == c.rewardAfterFrames) task->OnAdCompletedSuccess(true, Advertiser::AdMob);
            w.frames(1);
        }
        EXPECT_EQ(out.calls, 1) << c.name;
        // An ad that closes without a reward still counts as served; only the rewarded flag tells
        // the two apart.
        EXPECT_TRUE(out.succ) << c.name;
        EXPECT_EQ(out.rewarded, c.rewarded) << c.name;
        EXPECT_NEAR(out.frame - close, c.callbackAfterFrames, 1) << c.name;
    }
}

TEST(AdTask, AThrowingCallbackIsLoggedAndTheMediatorGoesOn) {
    AdsTestWorld w;
    w.orders.interstitial("x");
    auto& ads = w.startWithFakes({Advertiser::AdMob});
    plat::LogCapture log;
    ads.ShowInterstitial([](bool, bool, Advertiser) { throw std::runtime_error("screen gone"); });
    ads.ShowInterstitial(nullptr);
    w.frames(3);
    EXPECT_TRUE(log.contains("[ads]the ad callback failed: screen gone"));
    // A null callback is accepted by the request and fails only when it is due, with the same log
    // line as the throwing one, which makes two.
    EXPECT_EQ(log.count("[ads]the ad callback failed"), 2);
    Outcome out;
    ads.ShowInterstitial(w.record(out));
    w.frames(3);
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(ads.TasksInFlight(), 0u);
}

} // namespace
