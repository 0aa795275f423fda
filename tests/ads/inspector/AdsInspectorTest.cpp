#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ads/inspector/AdsInspector.h"
#include "platform/content/StateDump.h"
#include "support/AdsTestWorld.h"

namespace {
using pipette::Advertiser;
using pipette::test::AdsTestWorld;

nlohmann::json adsSectionOf(AdsTestWorld& w) {
    return w.engine.service<plat::StateDumpSections>().dump(w.engine)["ads"];
}

// One request walks a refusing network and one that takes the ad and answers frames later:
// the dump's task names both, with each result and the latency, and the order's source.
TEST(AdsInspector, TheDumpRecordsEachNetworkTriedWithItsResultAndLatency) {
    AdsTestWorld w;
    w.orders.interstitial("u,a1");
    auto& ads = w.startWithFakes({Advertiser::AdMob, Advertiser::VideoNetAd});
    w.fake(Advertiser::AdMob).takes = true;
    AdsTestWorld::Outcome out;
    const int f = w.frame();
    ads.ShowInterstitial(w.record(out));
    w.frames(3);
    ASSERT_EQ(w.fake(Advertiser::AdMob).offers.size(), 1u);
    EXPECT_EQ(adsSectionOf(w)["tasks"][0]["offers"][1]["result"], "waiting");
    w.frames(5);
    const int waited = w.frame() - w.fake(Advertiser::AdMob).offers[0].frame;
    w.fake(Advertiser::AdMob).offers[0].task->OnAdCompletedSuccess(Advertiser::AdMob);
    w.frames(3);
    ASSERT_EQ(out.calls, 1);

    const nlohmann::json section = adsSectionOf(w);
    ASSERT_EQ(section["tasks"].size(), 1u);
    const nlohmann::json& task = section["tasks"][0];
    EXPECT_EQ(task["type"], "Interstitial");
    EXPECT_EQ(task["outcome"], "served");
    EXPECT_EQ(task["servedBy"], "AdMob");
    EXPECT_EQ(task["callbackFrames"], out.frame - f);
    ASSERT_EQ(task["offers"].size(), 2u);
    EXPECT_EQ(task["offers"][0]["network"], "VideoNetAd");
    EXPECT_EQ(task["offers"][0]["result"], "refused");
    EXPECT_EQ(task["offers"][0]["answerFrames"], 0);
    EXPECT_EQ(task["offers"][1]["network"], "AdMob");
    EXPECT_EQ(task["offers"][1]["result"], "served");
    EXPECT_EQ(task["offers"][1]["answerFrames"], waited);
    EXPECT_NEAR(task["offers"][1]["answerSeconds"].get<double>(), waited / 60.0, 1e-6);

    EXPECT_EQ(section["placements"]["Interstitial"]["source"], "built-in");
    EXPECT_EQ(section["placements"]["Interstitial"]["order"], nlohmann::json({"VideoNetAd_0", "AdMob_0"}));
    ASSERT_EQ(section["networks"].size(), 2u);
    EXPECT_TRUE(section["networks"][0]["loaded"].is_array());
}

// Pacing names what holds the next interstitial back; the mediator's own answer agrees.
TEST(AdsInspector, PacingNamesWhatBlocksTheNextInterstitial) {
    AdsTestWorld w;
    auto& ads = w.startWithFakes({Advertiser::AdMob});
    const nlohmann::json pacing = adsSectionOf(w)["pacing"];
    EXPECT_EQ(pacing["played"], 0);
    EXPECT_EQ(pacing["lastInterstitialLevel"], -100);
    EXPECT_EQ(pacing["canPlay"], false);
    // No play controller: level 0, under the start level, and the interval has only just begun.
    EXPECT_NE(std::find(pacing["blockedBy"].begin(), pacing["blockedBy"].end(), "startLevel"), pacing["blockedBy"].end());
    ads.LastRewardVideoLevel = 7;
    ads.PlayedInterstitialAds();
    EXPECT_EQ(adsSectionOf(w)["pacing"]["played"], 1);
    EXPECT_EQ(adsSectionOf(w)["pacing"]["lastInterstitialLevel"], 0);
}

// The ring keeps the newest requests only.
TEST(AdsInspector, TheTaskRingStaysBounded) {
    AdsTestWorld w;
    w.orders.banner("a1");
    auto& ads = w.startWithFakes({Advertiser::AdMob});
    const int requests = static_cast<int>(pipette::AdsInspector::Capacity) + 8;
    for (int i = 0; i < requests; ++i) ads.ShowBanner([](bool, bool, Advertiser) {});
    w.frames(4);
    const auto& tasks = ads.Inspector().Tasks();
    ASSERT_EQ(tasks.size(), pipette::AdsInspector::Capacity);
    EXPECT_EQ(tasks.front()->Id(), 9);
    EXPECT_EQ(tasks.back()->Id(), requests);
    EXPECT_EQ(adsSectionOf(w)["tasks"].size(), pipette::AdsInspector::Capacity);
}

// The game's own networks over the simulated SDKs: after an interstitial request the dump holds
// every created network and the finished task.
TEST(AdsInspector, AHeadlessRequestOverTheRealNetworksShowsInTheDump) {
    AdsTestWorld w;
    auto& ads = w.start();
    w.runSeconds(3.0);
    AdsTestWorld::Outcome out;
    ads.ShowInterstitial(w.record(out));
    w.runSeconds(90.0);
    ASSERT_EQ(out.calls, 1);
    const nlohmann::json section = adsSectionOf(w);
    EXPECT_EQ(section["networks"].size(), ads.Adapters().size());
    ASSERT_EQ(section["tasks"].size(), 1u);
    EXPECT_NE(section["tasks"][0]["outcome"], "running");
    EXPECT_FALSE(section["tasks"][0]["offers"].empty());
    EXPECT_TRUE(section["pacing"].contains("blockedBy"));
}

} // namespace
