#include <gtest/gtest.h>

#include <string>

#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/anim/StateAnimator.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"
#include "rewards/bidding/CoinBidding.h"
#include "rewards/hall/CoinUI.h"
#include "rewards/reward/CoinReward.h"
#include "rewards/reward/RewardProgress.h"
#include "rewards/skins/SkinManager.h"
#include "support/RewardScreens.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

int PercentShown(const plat::UIText& text) {
    const std::string& t = text.text();
    EXPECT_FALSE(t.empty() || t.back() != '%') << t;
    return std::stoi(t.substr(0, t.size() - 1));
}

// The coin reward screen opened as the success sequence opens it, on a chosen level with a
// chosen number of points.
class CoinRewardTest : public ::testing::Test {
protected:
    void open(int level, int points, bool progressLayout) {
        world.reset(); // one game at a time: the play controller and the screens are single
        world = std::make_unique<test::ScreensWorld>(level);
        ASSERT_TRUE(world->started);
        ASSERT_TRUE(world->settle());
        Game::User().Points.Value(points);
        test::enterRewards(*world);
        world->ui().ShowCoinReward(progressLayout);
        CoinReward* opened = test::findScreen<CoinReward>(*world);
        ASSERT_NE(opened, nullptr);
        reward = opened->handle<CoinReward>();
    }
    int storedPoints() { return world->store().getInt("Points"); }
    int coins() { return Game::User().Coins.Value(); }
    bool frameSceneAsked() { return !world->ui().CoinUi->object().activeSelf(); } // it hides the counter

    std::unique_ptr<test::ScreensWorld> world;
    plat::Handle<CoinReward> reward;
};

TEST(CoinRewardIncrease, FollowsTheLevelBandsOnBothBars) {
    struct Band {
        int level, increase;
    };
    const Band bands[] = {{1, 20}, {5, 20}, {6, 17}, {11, 17}, {12, 15}, {18, 15}, {19, 8}, {60, 8}};
    for (const Band& b : bands) {
        EXPECT_EQ(CoinReward::GetIncrease(b.level), b.increase) << "level " << b.level;
        EXPECT_EQ(RewardProgress::GetIncrease(b.level), b.increase) << "level " << b.level;
    }
}

// Frame by frame, the text counts up to the target without ever passing it, and the points are
// stored before any of it shows.
TEST_F(CoinRewardTest, TheProgressLayoutStoresThePointsFirstAndCountsUpToThem) {
    struct Case {
        int level, points, target;
    };
    const Case cases[] = {{3, 40, 60}, {6, 0, 17}, {12, 50, 65}, {30, 95, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " from " + std::to_string(c.points));
        open(c.level, c.points, true);
        world->frames(1); // the screen's first frame: the bar starts, the points are already stored
        CoinReward& r = *reward;
        EXPECT_EQ(storedPoints(), c.target == 100 ? 0 : c.target);
        EXPECT_EQ(r.ProgressText->text(), std::to_string(c.points) + "%");
        EXPECT_EQ(r.LevelText->text(), "Level " + std::to_string(c.level));
        EXPECT_EQ(r.CoinText->text(), "+100");
        EXPECT_FALSE(r.BtnContinue->activeSelf());
        EXPECT_FALSE(r.CashFly->object().activeSelf());
        int last = c.points;
        for (int f = 0; f < 29; ++f) { // the half second of the bar
            const int shown = PercentShown(*r.ProgressText);
            EXPECT_GE(shown, last);
            EXPECT_LE(shown, c.target);
            last = shown;
            world->frames(1);
        }
        EXPECT_EQ(r.ProgressText->text(), std::to_string(c.target) + "%");
        EXPECT_FLOAT_EQ(r.ProgressBar->fillAmount(), c.target / 100.0f);
    }
}

// 85 points on level 3: the bar runs to 100, the points start over at 0, the frame reward
// follows with this screen's 100 coins paid, and no bidding opens.
TEST_F(CoinRewardTest, ReachingAHundredPointsOpensTheFrameSceneAndPaysTheCoins) {
    open(3, 85, true);
    world->frames(1);
    EXPECT_EQ(storedPoints(), 0);
    world->seconds(0.5);
    EXPECT_EQ(reward->ProgressText->text(), "100%");
    EXPECT_FLOAT_EQ(reward->ProgressBar->fillAmount(), 1.0f);
    EXPECT_EQ(coins(), 0);
    world->seconds(0.15);
    EXPECT_FALSE(reward);
    EXPECT_TRUE(frameSceneAsked());
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(test::findScreen<CoinBidding>(*world), nullptr);
    EXPECT_EQ(world->play().GameState, GameState::Result); // the frame scene leads on from here
}

// Below 100 the "Next" state of layer 1 plays 0.1 s after the bar, and its clip hands over to
// the bidding screen; this screen's coins are not paid on that road.
TEST_F(CoinRewardTest, BelowAHundredTheNextAnimationHandsOverToTheBidding) {
    open(3, 40, true);
    plat::StateAnimator& anim = *reward->Anim;
    world->seconds(0.5);
    EXPECT_EQ(anim.currentState(1), "Idle");
    world->seconds(0.15);
    EXPECT_EQ(anim.currentState(1), "Next");
    EXPECT_TRUE(reward);
    world->seconds(1.0);
    EXPECT_FALSE(reward);
    CoinBidding* bidding = test::findScreen<CoinBidding>(*world);
    ASSERT_NE(bidding, nullptr);
    EXPECT_EQ(&bidding->object().transform().parent()->object(), &world->ui().Popup->object());
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(frameSceneAsked());
}

// The continue layout (all frames won) adds no points and pays on its button:
//   press      button gone, coin group shrinking
//   0.3 s      coin group at scale 0
//   0.29 s     coin flight shows
//   1.59 s     100 coins paid, the next level on its way
TEST_F(CoinRewardTest, TheContinueLayoutAddsNoPointsAndPaysOnItsButton) {
    open(8, 30, false);
    Game::SkinManager().CurrentFrame.Value(4); // as it is when the success sequence picks this layout
    world->frames(1);
    CoinReward& r = *reward;
    EXPECT_EQ(storedPoints(), 30);
    EXPECT_TRUE(r.BtnContinue->activeInHierarchy());
    EXPECT_TRUE(r.Anim->getBool("Next"));
    world->seconds(1.0);
    EXPECT_EQ(storedPoints(), 30);

    world->tap("UIRoot/Popup/CoinRewardB/Panel/BtnContinue");
    EXPECT_FALSE(r.BtnContinue->activeSelf());
    EXPECT_FALSE(r.Anim->enabled());
    world->seconds(0.27); // from the frame of the release
    EXPECT_FALSE(r.CashFly->object().activeSelf());
    EXPECT_GT(r.CoinIconRoot->transform().localScale().x, 0.0f);
    world->frames(2);
    EXPECT_TRUE(r.CashFly->object().activeSelf());
    EXPECT_FLOAT_EQ(r.CoinIconRoot->transform().localScale().x, 0.0f);
    world->seconds(1.25);
    EXPECT_EQ(coins(), 0);
    world->seconds(0.1);
    EXPECT_EQ(coins(), 100);
    ASSERT_TRUE(world->settle());
    EXPECT_EQ(world->play().CurrentLevel, 9);
    EXPECT_EQ(storedPoints(), 30);
}

} // namespace
} // namespace pipette
