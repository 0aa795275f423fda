/*
 * Exercises the hall screen: its settings fold-out, and the press that starts a level. A click
 * flips the fold-out's closed flag at once, while a separate animating flag blocks further clicks
 * until the clip's end event. Hiding the screen has to reset both, which the tests provoke by
 * switching between the hall and game UI. Presses go through world taps on object paths, apart
 * from a few direct calls to the click handler.
 */
#include <gtest/gtest.h>

#include "core/display/GameScreen.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/anim/StateAnimator.h"
#include "rewards/hall/MainScreen.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

constexpr const char* kFold = "UIRoot/MainScreen/SafeArea/SettingFold/";

class MainScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world has to settle before the hall is shown, and the frame after that lets the
        // screen come up before it is checked.
        ASSERT_TRUE(world.settle());
        world.ui().ShowHallUI();
        world.frames(1);
        main = world.ui().MainScreen.get();
        ASSERT_TRUE(main->object().activeInHierarchy());
    }
    // The panel unfolds vertically: a y scale of 0 is folded away and 1 is fully open.
    float foldScale() { return world.find(std::string(kFold) + "FoldPanel")->transform().localScale().y; }

    test::ScreensWorld world;
    MainScreen* main = nullptr;
};

TEST_F(MainScreenTest, TheFoldOutOpensAndClosesOneAnimationAtATime) {
    EXPECT_TRUE(main->IsSettingClosed());
    EXPECT_FLOAT_EQ(foldScale(), 0.0f);
    EXPECT_FALSE(world.find(std::string(kFold) + "FoldPanel/Content")->activeSelf());

    world.tap(std::string(kFold) + "BtnSetting");
    EXPECT_FALSE(main->IsSettingClosed());
    EXPECT_TRUE(main->IsSettingAnimating());
    // Had this click counted, the closed flag would have flipped back to true.
    main->ClickSetting(); // ignored while the fold-out moves
    EXPECT_FALSE(main->IsSettingClosed());
    world.seconds(0.4);
    EXPECT_FALSE(main->IsSettingAnimating()); // the clip's end event
    EXPECT_FLOAT_EQ(foldScale(), 1.0f);
    EXPECT_TRUE(world.find(std::string(kFold) + "FoldPanel/Content")->activeSelf());

    main->ClickSetting();
    // Closed is reported as soon as the click is handled; the panel reaches scale 0 later, when
    // the clip has run.
    EXPECT_TRUE(main->IsSettingClosed());
    world.seconds(0.4);
    EXPECT_FLOAT_EQ(foldScale(), 0.0f);
    EXPECT_FALSE(main->IsSettingAnimating());
}

TEST_F(MainScreenTest, SwitchingTheScreenOffAndOnAlwaysShowsTheFoldOutClosed) {
    world.tap(std::string(kFold) + "BtnSetting");
    world.seconds(0.4);
    ASSERT_FALSE(main->IsSettingClosed());
    world.ui().ShowGameUI();
    // Checked with no frame in between, so the reset has to happen while the screen is being
    // switched off.
    EXPECT_TRUE(main->IsSettingClosed());
    world.ui().ShowHallUI();
    world.frames(1);
    EXPECT_TRUE(main->IsSettingClosed());
    EXPECT_FALSE(main->IsSettingAnimating());
    EXPECT_FLOAT_EQ(foldScale(), 0.0f);

    // Mid-animation, too.
    world.tap(std::string(kFold) + "BtnSetting");
    // No 0.4 s wait this time, so the clip's end event has not arrived. An animating flag left set
    // here would make the fold-out ignore later clicks.
    world.ui().ShowGameUI();
    world.ui().ShowHallUI();
    world.frames(1);
    EXPECT_TRUE(main->IsSettingClosed());
    EXPECT_FALSE(main->IsSettingAnimating());
}

TEST_F(MainScreenTest, TheFoldOutTogglesVibrationAndOpensTheSettings) {
    world.tap(std::string(kFold) + "BtnSetting");
    world.seconds(0.4);
    world.tap(std::string(kFold) + "FoldPanel/Content/VibrateToggle");
    EXPECT_FALSE(Game::User().VibratorEnable.Value());
    world.tap(std::string(kFold) + "FoldPanel/Content/BtnMore");
    // The settings pop-up is created as a child of the Top layer, so one child means it was opened
    // once.
    EXPECT_EQ(world.ui().Top->transform().childCount(), 1);
}

TEST_F(MainScreenTest, APressAnywhereElseStartsTheLevel) {
    const int plays = Game::User().CurrentPlayCount;
    // This point lies away from the fold-out's buttons, so the press counts as the start of play:
    // the hall hides, the game screen shows and the play count goes up by one.
    world.tapAt({540, 1200}); // the middle of the 1080 x 2340 screen
    EXPECT_TRUE(world.play().IsGameState());
    EXPECT_FALSE(main->object().activeSelf());
    EXPECT_TRUE(world.ui().GameScreen->object().activeSelf());
    EXPECT_EQ(Game::User().CurrentPlayCount, plays + 1);
    EXPECT_FALSE(main->NeedClickToStart);
}

} // namespace
} // namespace pipette
