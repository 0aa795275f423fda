/*
 * Runs GAWrapper against the analytics service inside a GAWrapperTestEngine and checks what
 * start-up leaves behind. Each test that needs a live wrapper builds its own engine and calls
 * start(), then moves time on with runSeconds, frames or the clock and reads the result from the
 * service, the log or the wrapper. Instance and Inited are static, so they are read through the
 * class and not through an object. The last test needs no engine, as the mapping functions it
 * calls are static too.
 */
#include <gtest/gtest.h>

#include "analytics/wrapper/GAWrapper.h"
#include "platform/base/Log.h"
#include "support/GAWrapperTestEngine.h"

namespace {
using pipette::GAWrapper;
using pipette::test::GAWrapperTestEngine;
using Json = nlohmann::json;

TEST(GAWrapperStartup, StartsTheServiceAndPublishesItself) {
    GAWrapperTestEngine t;
    EXPECT_FALSE(GAWrapper::Inited);
    plat::LogCapture log;
    GAWrapper* w = t.start();
    EXPECT_EQ(GAWrapper::Instance, w);
    EXPECT_TRUE(GAWrapper::Inited);
    EXPECT_TRUE(w->object().keptAcrossLoads());
    EXPECT_TRUE(t.service().isInitialized());
    EXPECT_NE(t.service().customDimension01(), "");
    EXPECT_NE(t.service().customDimension02(), "");
    // The first update call is made directly, before the settings have arrived.
    EXPECT_EQ(log.count("onCommandCenterUpdate"), 1);
    EXPECT_TRUE(log.contains("IsCommandCenterReady false"));
}

TEST(GAWrapperStartup, HearsEachRemoteSettingsDelivery) {
    GAWrapperTestEngine t(Json{{"analytics",
                            {{"remoteSettings",
                              {{"readyAfterSeconds", 0.5},
                               {"values", {{"banner", "1"}}},
                               {"updates", {{{"afterSeconds", 2}, {"values", {{"banner", "0"}}}}}}}}}}});
    t.start();
    // Capturing begins after start(), so the direct first call is not in these counts. With
    // settings ready at 0.5 s, the first second holds one call; the update has come by 2.5 s and
    // makes it two, since the capture keeps counting.
    plat::LogCapture log;
    t.runSeconds(1);
    EXPECT_EQ(log.count("onCommandCenterUpdate"), 1);
    EXPECT_FALSE(log.contains("IsCommandCenterReady false"));
    t.runSeconds(1.5);
    EXPECT_EQ(log.count("onCommandCenterUpdate"), 2);
}

TEST(GAWrapperStartup, ALaterDuplicateDestroysItsObjectAndInitedStays) {
    GAWrapperTestEngine t;
    GAWrapper* first = t.start();
    std::string session = t.service().sessionId();
    plat::SceneObject* other = t.engine.createObject("GAWrapper (2)");
    other->addComponent<GAWrapper>();
    // The object is marked destroyed as soon as the component is added, but the lookup by name is
    // checked only after a frame has run.
    EXPECT_TRUE(other->isDestroyed());
    EXPECT_EQ(GAWrapper::Instance, first);
    EXPECT_TRUE(GAWrapper::Inited);
    t.frames(1);
    EXPECT_EQ(t.engine.find("GAWrapper (2)"), nullptr);
    EXPECT_EQ(t.service().sessionId(), session); // the service was not started again
    EXPECT_EQ(GAWrapper::Instance, first);
}

TEST(GAWrapperStartup, RewardTimerMeasuresTheVideoAndPausesWithTheApplication) {
    GAWrapperTestEngine t;
    GAWrapper* w = t.start();
    w->StartRewardTimer("reward-unit");
    EXPECT_EQ(w->currentRewardedVideoPlacement, "reward-unit");
    t.runSeconds(2);
    t.engine.pause(true);
    EXPECT_TRUE(t.service().timers().isPaused("reward-unit"));
    t.clock->advance(30); // the player is away; the video's time stands still
    t.engine.pause(false);
    EXPECT_FALSE(t.service().timers().isPaused("reward-unit"));
    t.runSeconds(1);
    // 2 s before the pause plus 1 s after it give 3000 ms; the 30 s in between are left out.
    EXPECT_EQ(w->StopRewardTimer("reward-unit"), 3000);
    EXPECT_EQ(w->currentRewardedVideoPlacement, "");
}

TEST(GAWrapperStartup, PausingWithNoVideoRunningChangesNothing) {
    GAWrapperTestEngine t;
    GAWrapper* w = t.start();
    t.service().startTimer("other"); // a timer the wrapper does not own
    plat::LogCapture log;
    t.engine.pause(true);
    t.clock->advance(5);
    t.engine.pause(false);
    EXPECT_FALSE(t.service().timers().isPaused("other"));
    // The full 5 s count, which shows that the timer ran on during the pause; isPaused alone, read
    // after the resume, could not tell.
    EXPECT_EQ(t.service().timers().elapsedMs("other"), 5000);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(w->currentRewardedVideoPlacement, "");
}

TEST(GAWrapperStartup, AdTypesAndNames) {
    using pipette::AdType;
    using pipette::Advertiser;
    EXPECT_EQ(GAWrapper::GetGAADType(AdType::Banner), plat::AnalyticsAdType::Banner);
    EXPECT_EQ(GAWrapper::GetGAADType(AdType::Interstitial), plat::AnalyticsAdType::Interstitial);
    EXPECT_EQ(GAWrapper::GetGAADType(AdType::RewardedVideo), plat::AnalyticsAdType::RewardedVideo);
    // A value outside the three ad types maps to Undefined, just as an advertiser of -1 is named
    // "unknown" below.
    EXPECT_EQ(GAWrapper::GetGAADType(static_cast<AdType>(7)), plat::AnalyticsAdType::Undefined);
    EXPECT_EQ(GAWrapper::GetAdName(Advertiser::AdMob), "admob");
    EXPECT_EQ(GAWrapper::GetAdName(Advertiser::VideoNetAd), "videonetad");
    EXPECT_EQ(GAWrapper::GetAdName(Advertiser::FBAd), "fbad");
    EXPECT_EQ(GAWrapper::GetAdName(static_cast<Advertiser>(-1)), "unknown");
    EXPECT_EQ(GAWrapper::getLatestAdError("no fill", Advertiser::FBAd), plat::AnalyticsAdError::Unknown);
}

} // namespace
