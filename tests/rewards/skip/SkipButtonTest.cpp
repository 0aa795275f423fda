#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/profile/AttrName.h"
#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"
#include "rewards/skip/SkipButton.h"
#include "support/AdsTestWorld.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

constexpr const char* kButtonPath = "UIRoot/GameScreen/BottomBar/SkipButton/Button";

// The real game whose mediator has one network, a scripted AdMob (FakeAd): the test says whether
// its skip video is ready, sees every readiness query, and answers the videos it takes. The
// remote "show_ad" switch comes from the analytics section of the SDK profile.
class SkipWorld {
public:
    SkipWorld(int level, bool showAd) : m_kinds(Ads::AdapterKinds) {
        Ads::AdapterKinds = {[] { return std::unique_ptr<AdBase>(new test::FakeAd(Advertiser::AdMob)); }};
        nlohmann::json profile = {
            {"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}, {"values", {{"show_ad", showAd ? "1" : "0"}}}}}}}};
        world = std::make_unique<test::ScreensWorld>(level, false, profile);
    }
    ~SkipWorld() {
        world.reset();
        Ads::AdapterKinds = m_kinds;
    }
    SkipWorld(const SkipWorld&) = delete;
    SkipWorld& operator=(const SkipWorld&) = delete;

    test::ScreensWorld& w() { return *world; }
    test::FakeAd& network() { return static_cast<test::FakeAd&>(*Ads::Instance->Adapters().front()); }
    SkipButton& skip() { return *w().get<SkipButton>("UIRoot/GameScreen/BottomBar/SkipButton"); }
    bool shown() { return skip().Button->activeSelf(); }
    size_t asked() { return network().askedReady.size(); }
    double time() { return w().engine().time().time(); }
    // Frames until `seconds` of game time have passed since `from`.
    void until(double from, double seconds) {
        while (time() - from < seconds) w().frames(1);
    }

    std::unique_ptr<test::ScreensWorld> world;

private:
    std::vector<Ads::AdapterMaker> m_kinds;
};

TEST(SkipButton, TheButtonFollowsTheLevelTheRemoteSwitchAndTheVideosReadiness) {
    struct Case {
        const char* name;
        int level;
        bool showAd, ready, enableSkip, shownBefore;
        bool shown, asked;
    };
    const Case cases[] = {
        {"level 2", 2, true, true, true, false, false, false},
        {"level 3", 3, true, true, true, false, true, true},
        {"show_ad off", 3, false, true, true, false, false, false},
        {"no video", 3, true, false, true, false, false, true},
        {"no video, shown", 3, true, false, true, true, false, true},
        // Switched off, the check leaves the button as it is, shown or hidden.
        {"EnableSkip off", 3, true, true, false, false, false, false},
        {"EnableSkip off, shown", 3, true, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkipWorld s(c.level, c.showAd);
        ASSERT_TRUE(s.w().settle());
        s.skip().EnableSkip = c.enableSkip;
        s.skip().Button->setActive(c.shownBefore);
        s.network().ready = c.ready;
        s.until(0.0, 3.0);
        EXPECT_EQ(s.shown(), c.shown);
        EXPECT_EQ(s.asked() > 0, c.asked);
    }
}

// Twice a second during play, never within two seconds of a press, never outside play.
TEST(SkipButton, ReadinessIsAskedEveryHalfSecondButNotForTwoSecondsAfterAPressNorOutsidePlay) {
    SkipWorld s(3, true);
    ASSERT_TRUE(s.w().settle());
    s.network().ready = true;
    s.until(0.0, 2.6);
    ASSERT_TRUE(s.shown());
    size_t before = s.asked();
    double from = s.time();
    s.until(from, 3.0);
    const size_t perThreeSeconds = s.asked() - before;
    EXPECT_GE(perThreeSeconds, 5u);
    EXPECT_LE(perThreeSeconds, 6u);

    // The network passes the video on: the level goes on, and the button stays away 2 s.
    s.w().tap(kButtonPath);
    from = s.time();
    EXPECT_FALSE(s.shown());
    before = s.asked();
    s.until(from, 1.95);
    EXPECT_EQ(s.asked(), before);
    EXPECT_FALSE(s.shown());
    s.until(from, 2.6);
    EXPECT_TRUE(s.shown());
    EXPECT_EQ(s.w().store().getInt(AttrName::LevelNum), 3);

    s.w().play().EnterResultState();
    before = s.asked();
    s.w().seconds(2);
    EXPECT_EQ(s.asked(), before);
}

// Watched to its reward, the video moves the stored level on by one and starts that level at
// once: no success sequence, no coin reward. Closed early, it changes nothing.
TEST(SkipButton, AGrantedSkipStartsTheNextLevelAndAnUnrewardedOneLeavesThisOne) {
    for (const bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "closed early");
        SkipWorld s(3, true);
        ASSERT_TRUE(s.w().settle());
        s.network().ready = true;
        s.network().takes = true;
        s.until(0.0, 2.6);
        ASSERT_TRUE(s.shown());
        plat::LogCapture log;
        s.w().tap(kButtonPath);
        ASSERT_TRUE(s.w().waitFor([&] { return !s.network().offers.empty(); }, 30));
        EXPECT_TRUE(s.skip().WaitingForVideo());
        bool leftPlay = false;
        s.network().offers.back().task->OnAdCompletedSuccess(rewarded, Advertiser::AdMob);
        for (int i = 0; i < 45; ++i) { // an unrewarded close waits out the task's grace for a late reward
            s.w().frames(1);
            leftPlay |= s.w().play().GameState != GameState::Gaming;
        }
        EXPECT_FALSE(s.skip().WaitingForVideo());
        ASSERT_TRUE(s.w().settle());
        EXPECT_FALSE(leftPlay) << "no result state on the way";
        EXPECT_EQ(s.w().store().getInt(AttrName::LevelNum), rewarded ? 4 : 3);
        EXPECT_EQ(s.w().play().CurrentLevel, rewarded ? 4 : 3);
        EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, rewarded ? 3 : 0);
        EXPECT_EQ(s.w().progressionEvents({"skip_get", "click", "3"}), rewarded ? 1 : 0);
        EXPECT_EQ(s.w().progressionEvents({"game", "level", "4"}), rewarded ? 1 : 0) << "level 4 started";
        EXPECT_EQ(s.w().progressionEvents({"game", "level", "3"}), 1) << "level 3 only started, never completed";
        EXPECT_FALSE(log.contains("Pass Level"));
        EXPECT_FALSE(log.contains("CoinReward"));
    }
}

} // namespace
} // namespace pipette
