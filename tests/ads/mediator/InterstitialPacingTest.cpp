/*
 * Checks when the mediator allows the next interstitial and which rule it names when it does not.
 * Each table row builds its own world, lets one frame deliver the remote settings, optionally
 * records an interstitial as played, advances the simulated clock and then asks at a given level.
 * The level is set after the clock has run, because the controller's start loads the stored level
 * over an earlier one. Another test plays an interstitial and waits for the interval to pass
 * again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/play/GamePlay.h"
#include "support/AdsTestWorld.h"
#include "support/GAWrapperTestEngine.h"

namespace {
using pipette::Advertiser;
using pipette::GamePlay;
using pipette::test::AdsTestWorld;

// One situation: the settings, what was played before, the time and level at which the mediator is
// asked, and its expected answer.
struct PacingCase {
    const char* name;
    nlohmann::json remote; // remote settings delivered with the first frame
    int lastRewardLevel;
    int playedAtLevel;     // an interstitial played at this level at start-up; 0: none
    double seconds;        // since start-up
    int level;
    bool allowed;
};

TEST(InterstitialPacing, FollowsTheRemoteSettings) {
    using J = nlohmann::json;
    // The rows pin the defaults to start level 3 and an interval of 25 s. With "in_ruler" at 1 the
    // level gap decides instead of time: after one played at 5 with "in_played" 2, level 6 is 1
    // apart and blocked, level 7 is 2 apart and allowed. "soon" read as zero would allow the ad at
    // 20 s, so the refusal shows that 25 was kept.
    const PacingCase cases[] = {
        {"defaults: time pacing, 25 s not yet up", J::object(), 0, 0, 25.0, 3, false},
        {"defaults: 25 s up", J::object(), 0, 0, 25.2, 3, true},
        {"below the start level", J::object(), 0, 0, 60, 2, false},
        {"the level of the last rewarded video", J::object(), 3, 0, 60, 3, false},
        {"ads switched off", J{{"show_ad", "0"}}, 0, 0, 60, 5, false},
        {"a later start level", J{{"in_startlv", "6"}}, 0, 0, 60, 5, false},
        {"a shorter interval", J{{"in_interval", "5"}}, 0, 0, 5.2, 3, true},
        {"level pacing right at start-up", J{{"in_ruler", "1"}}, 0, 0, 0.1, 3, true},
        {"level pacing, two levels apart: too soon", J{{"in_ruler", "1"}, {"in_played", "2"}}, 0, 5, 0.1, 6, false},
        {"level pacing, two levels apart", J{{"in_ruler", "1"}, {"in_played", "2"}}, 0, 5, 0.1, 7, true},
        {"a malformed setting keeps its default", J{{"in_interval", "soon"}}, 0, 0, 20, 3, false},
    };
    for (const PacingCase& c : cases) {
        AdsTestWorld w(pipette::test::remoteValues(c.remote));
        // Ties the date to the world's clock before the mediator starts, so the interval is
        // measured in simulated seconds.
        w.engine.time().setDateTime(
            std::make_shared<plat::FollowingDateTime>(plat::LocalDateTime{2026, 5, 1, 12, 0, 0, 0}, *w.clock));
        auto* play = w.engine.createObject("GamePlay")->addComponent<GamePlay>();
        auto& ads = w.startWithFakes({Advertiser::AdMob});
        w.frames(1); // the remote settings arrive
        ads.LastRewardVideoLevel = c.lastRewardLevel;
        if (c.playedAtLevel) {
            // Set first because PlayedInterstitialAds records the current level as that of the
            // last interstitial.
            play->CurrentLevel = c.playedAtLevel;
            ads.PlayedInterstitialAds();
        }
        // The frame run above already used 1/60 s, so the total since start-up is exactly
        // c.seconds.
        w.runSeconds(c.seconds - 1.0 / 60.0);
        play->CurrentLevel = c.level;
        EXPECT_EQ(ads.CanPlayInterstitial(), c.allowed) << c.name;
    }
}

TEST(InterstitialPacing, PlayingOneStartsTheIntervalAgain) {
    AdsTestWorld w;
    w.engine.time().setDateTime(
        std::make_shared<plat::FollowingDateTime>(plat::LocalDateTime{2026, 5, 1, 12, 0, 0, 0}, *w.clock));
    auto* play = w.engine.createObject("GamePlay")->addComponent<GamePlay>();
    auto& ads = w.startWithFakes({Advertiser::AdMob});
    // Longer than the default 25 s, so the interval that began at start-up is over and the next
    // refusal can come only from the ad just played.
    w.runSeconds(30);
    play->CurrentLevel = 4; // after the controller's start, which loads the stored level
    ASSERT_TRUE(ads.CanPlayInterstitial());
    ads.PlayedInterstitialAds();
    EXPECT_FALSE(ads.CanPlayInterstitial());
    w.runSeconds(25.5);
    EXPECT_TRUE(ads.CanPlayInterstitial());
}

} // namespace

namespace {

// What blocks the next interstitial, as the mediator names it: one answer where several rules
// hold it back (the longest lasting), and none exactly when CanPlayInterstitial is true.
TEST(InterstitialPacing, NamesTheOneRuleThatBlocksTheNext) {
    using J = nlohmann::json;
    using pipette::InterstitialBlock;
    // Like PacingCase, but with the expected rule; an empty blocker means the interstitial is
    // allowed.
    struct BlockCase {
        const char* name;
        nlohmann::json remote;
        int lastRewardLevel;
        int playedAtLevel;
        double seconds;
        int level;
        std::optional<InterstitialBlock> blocker;
    };
    // The first three rows break two rules at once and fix the precedence: ads off, then start
    // level, then the rewarded video's level, then the interval. In the third, level 4 equals the
    // rewarded level and 10 s is under 25 s, yet the level is named, since waiting alone would not
    // lift it.
    const BlockCase cases[] = {
        {"ads switched off, below the start level too", J{{"show_ad", "0"}}, 0, 0, 60, 2, InterstitialBlock::AdsOff},
        {"below the start level on the rewarded video's level", J::object(), 2, 0, 60, 2, InterstitialBlock::StartLevel},
        {"the rewarded video's level, the interval running", J::object(), 4, 0, 10, 4, InterstitialBlock::RewardedVideoLevel},
        {"the interval running", J::object(), 0, 0, 10, 4, InterstitialBlock::Interval},
        {"the interval over", J::object(), 0, 0, 26, 4, std::nullopt},
        {"one level of two since the last", J{{"in_ruler", "1"}, {"in_played", "2"}}, 0, 5, 0.1, 6, InterstitialBlock::LevelGap},
        {"two levels since the last", J{{"in_ruler", "1"}, {"in_played", "2"}}, 0, 5, 0.1, 7, std::nullopt},
    };
    for (const BlockCase& c : cases) {
        AdsTestWorld w(pipette::test::remoteValues(c.remote));
        w.engine.time().setDateTime(
            std::make_shared<plat::FollowingDateTime>(plat::LocalDateTime{2026, 5, 1, 12, 0, 0, 0}, *w.clock));
        auto* play = w.engine.createObject("GamePlay")->addComponent<GamePlay>();
        auto& ads = w.startWithFakes({Advertiser::AdMob});
        w.frames(1);
        ads.LastRewardVideoLevel = c.lastRewardLevel;
        if (c.playedAtLevel) {
            play->CurrentLevel = c.playedAtLevel;
            ads.PlayedInterstitialAds();
        }
        w.runSeconds(c.seconds - 1.0 / 60.0);
        play->CurrentLevel = c.level;
        EXPECT_EQ(ads.InterstitialBlocker(), c.blocker) << c.name;
        // Asked in the same state as the blocker, so the two answers cannot drift apart.
        EXPECT_EQ(ads.CanPlayInterstitial(), !c.blocker) << c.name;
    }
}

} // namespace
