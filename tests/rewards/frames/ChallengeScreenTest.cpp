/*
 * Runs the challenge offer on level 30 inside a simulated game and checks the two ways out of it:
 * skipping to level 31, or watching a video to play the challenge. The fixture's start() must come
 * first in a test, since it builds the world and finds the screen that the taps act on. Tests then
 * press buttons by path, let ads and loading run their course, and compare the stored level, the
 * level in play and the reported events.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/mediator/Ads.h"
#include "framework/profile/AttrName.h"
#include "framework/ui/UIManager.h"
#include "rewards/frames/ChallengeScreen.h"
#include "support/RewardScenesWorld.h"

namespace pipette {
namespace {

constexpr int kChallengeLevel = 30; // a challenge row of table A
const std::string kChallengePanel = "UIRoot/Popup/ChallengeScreen/Panel/";

class ChallengeScreenTest : public ::testing::Test {
protected:
    // A failed ASSERT here returns from this helper only, so the test body would carry on with a
    // null screen or an empty handle. The wait runs after loading has settled and lets game time
    // pass before the first tap.
    void start(nlohmann::json profile = test::quickAds(), double wait = 0.0) {
        world = std::make_unique<test::RewardScenesWorld>(kChallengeLevel, std::move(profile));
        ASSERT_TRUE(world->settleWithAds());
        world->seconds(wait);
        screen = world->engine().findComponent<ChallengeScreen>();
        ASSERT_NE(screen, nullptr) << "a challenge row opens the challenge screen";
        handle = screen->handle<ChallengeScreen>();
    }
    int storedLevel() { return world->store().getInt(AttrName::LevelNum); }
    // Asks the autoplay bot for a point where the first paint floor can be tapped; no point means
    // something covers it.
    bool regionReachable() {
        return AutoplayBot::TapPoint(world->engine(), *world->play().Level->paintFloors.at(0)).has_value();
    }

    std::unique_ptr<test::RewardScenesWorld> world;
    ChallengeScreen* screen = nullptr;
    // Turns false once the screen is destroyed, whereas the raw pointer above would dangle, so
    // check this before using that one after a close.
    plat::Handle<ChallengeScreen> handle;
};

TEST_F(ChallengeScreenTest, NextSkipsTheChallengeStoringTheLevelAfterItBeforeTheNextLoads) {
    start();
    world->tap(kChallengePanel + "BtnNext");
    // Checked before settle(), while the level is still resetting: the store must already hold 31.
    EXPECT_EQ(storedLevel(), kChallengeLevel + 1);
    EXPECT_TRUE(world->play().NeedTransitionCamera);
    EXPECT_TRUE(world->play().IsResetting());
    ASSERT_TRUE(world->settle());
    EXPECT_EQ(world->play().CurrentLevel, kChallengeLevel + 1);
    EXPECT_FALSE(handle); // gone with the pop-up layer
    EXPECT_EQ(world->engine().findComponent<ChallengeScreen>(), nullptr);
    EXPECT_EQ(world->progressionEvents({"continuePage", "challenge", "30"}), 0);
}

TEST_F(ChallengeScreenTest, AGrantedVideoClosesTheOfferAndTheChallengeIsPlayed) {
    start();
    EXPECT_FALSE(regionReachable()) << "the pop-up covers the picture";
    world->tap(kChallengePanel + "BtnPaint");
    ASSERT_TRUE(world->adShown());
    EXPECT_TRUE(handle);
    ASSERT_TRUE(world->adsGone());
    world->frames(2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(storedLevel(), kChallengeLevel);
    EXPECT_EQ(world->play().CurrentLevel, kChallengeLevel);
    EXPECT_TRUE(world->ready());
    EXPECT_EQ(world->progressionEvents({"continuePage", "challenge", "30"}), 1);
    EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, kChallengeLevel);
    // Nothing covers the picture any more: its regions take taps again.
    EXPECT_TRUE(regionReachable());
}

TEST_F(ChallengeScreenTest, AVideoGivenUpLeavesTheOfferUpAndNextStillSkips) {
    start(test::quickAds("closeEarly"));
    world->tap(kChallengePanel + "BtnPaint");
    EXPECT_TRUE(screen->AskingVideo());
    ASSERT_TRUE(world->adShown());
    ASSERT_TRUE(world->adsGone());
    world->seconds(1.0);
    // Fatal on purpose, because the next line reads through the raw pointer.
    ASSERT_TRUE(handle);
    EXPECT_FALSE(screen->AskingVideo() || screen->Decided());
    EXPECT_EQ(world->progressionEvents({"continuePage", "challenge", "30"}), 0);
    EXPECT_EQ(storedLevel(), kChallengeLevel);
    world->tap(kChallengePanel + "BtnNext");
    ASSERT_TRUE(world->settle());
    EXPECT_EQ(world->play().CurrentLevel, kChallengeLevel + 1);
}

// With an interstitial due, the skip waits for it: the level number goes on only once it is
// over. It is recorded with the mediator and reports no analytics event of its own.
TEST_F(ChallengeScreenTest, NextWithAnInterstitialDueSkipsOnceTheAdIsOver) {
    start(test::quickAds("watch", 1.0, "5"), 6.0);
    const int played = Ads::Instance->PlayedInterstitials();
    world->tap(kChallengePanel + "BtnNext");
    ASSERT_TRUE(world->adShown());
    EXPECT_EQ(storedLevel(), kChallengeLevel);
    world->tap(kChallengePanel + "BtnNext"); // the ad takes the tap; the skip is already decided
    ASSERT_TRUE(world->adsGone());
    // The ad being gone does not mean the skip has run yet, so wait for the store to move off 30.
    // Ending on 31 rather than 32 shows that the second tap added no skip.
    ASSERT_TRUE(world->waitFor([&] { return storedLevel() != kChallengeLevel; }));
    ASSERT_TRUE(world->settle());
    EXPECT_EQ(storedLevel(), kChallengeLevel + 1);
    EXPECT_EQ(world->play().CurrentLevel, kChallengeLevel + 1);
    EXPECT_EQ(Ads::Instance->PlayedInterstitials(), played + 1);
    EXPECT_EQ(world->progressionEvents({"ReplayPage", "carry", "30"}), 0);
}

} // namespace
} // namespace pipette
