/*
 * Drives the coin counter through the user profile and reads back what it draws. A value written
 * to the profile's coins reaches the counter by the change event, which sets its text and widths,
 * so the tests don't call the counter to update it. Its two clips are started and stopped
 * directly, and the lifetime test destroys the counter to see its subscription go.
 */
#include <gtest/gtest.h>

#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "rewards/hall/CoinUI.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

class CoinUITest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.started);
        coin = UIManager::Instance->CoinUi.get();
        ASSERT_NE(coin, nullptr);
        // Read while the counter still shows its starting "0", before a longer number can widen
        // the background.
        templateWidth = coin->Bg->sizeDelta().x;
    }
    float numWidth() { return coin->CoinNum->object().getComponent<plat::UIRect>()->sizeDelta().x; }

    test::ScreensWorld world;
    CoinUI* coin = nullptr;
    float templateWidth = 0.0f;
};

TEST_F(CoinUITest, FourDigitsKeepTheTemplateWidthsAndLongerNumbersWidenBy40ADigit) {
    struct Case {
        int coins;
        float width; // 0: the template's
    };
    // The length of the text counts, minus sign included: -1234 has five characters and gets 480
    // like 10000, and two more characters in 1234567 give 480 + 2 * 40 = 560. -123 follows the
    // widest case on purpose of order: the width has to shrink back to the template's.
    const Case cases[] = {{0, 0}, {9999, 0}, {10000, 480}, {123456, 520}, {1234567, 560}, {-123, 0}, {-1234, 480}, {42, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Game::User().Coins.Value(c.coins); // the counter follows the profile's change event
        EXPECT_EQ(coin->CoinNum->text(), std::to_string(c.coins));
        const float expected = c.width > 0 ? c.width : templateWidth;
        EXPECT_FLOAT_EQ(coin->Bg->sizeDelta().x, expected);
        EXPECT_FLOAT_EQ(numWidth(), c.width > 0 ? c.width : templateWidth);
    }
    EXPECT_TRUE(coin->CoinNum->object().activeSelf());
}

TEST_F(CoinUITest, StartsFromTheStoredCoinsAndStopsListeningWhenDestroyed) {
    EXPECT_EQ(coin->CoinNum->text(), "0");
    Game::User().Coins.Value(25);
    EXPECT_EQ(coin->CoinNum->text(), "25");
    // Other listeners may share this event, so the test compares with the count before instead of
    // expecting zero.
    const int before = Game::User().Coins.onChanged.Count();
    world.engine().destroy(&coin->object());
    world.frames(1);
    EXPECT_EQ(Game::User().Coins.onChanged.Count(), before - 1);
    Game::User().Coins.Value(30); // nobody left to update: no crash, no call
}

TEST_F(CoinUITest, IconAndNumberClipsPlayFromTheStartAndStopAtTheirFirstPose) {
    plat::ClipPlayer& icon = *coin->Icon;
    coin->PlayIconAnim();
    EXPECT_TRUE(icon.isPlaying());
    world.frames(6); // 0.1 s: the coin is at its biggest
    EXPECT_GT(icon.transform().localScale().x, 1.2f);
    // Played again while still running, the clip has to rewind; a call that let it run on would
    // leave it past its sixth frame.
    coin->PlayIconAnim(); // again from the start
    world.frames(1);
    EXPECT_LT(icon.normalizedTime(), 0.1f);

    coin->StopIconAnim();
    EXPECT_FALSE(icon.isPlaying());
    // Stopping also disables the player, and the scale returns to 1 instead of staying at the
    // enlarged pose.
    EXPECT_FALSE(icon.enabled());
    EXPECT_FLOAT_EQ(icon.transform().localScale().x, 1.0f);

    coin->PlayNumAnim();
    EXPECT_TRUE(coin->Num->isPlaying());
    coin->StopNumAnim();
    EXPECT_FALSE(coin->Num->isPlaying());
    EXPECT_FLOAT_EQ(coin->Num->transform().localScale().x, 1.0f);
}

} // namespace
} // namespace pipette
