/*
 * Exercises the in-game screen in a full test world: the marks on the progress bar, the slide in
 * and out, the reset button, the bar's animation and the buttons that open other screens. The
 * tests act through taps on scene paths or direct calls, let frames or seconds pass, and then read
 * animator states, positions and events. Time only moves when a test runs the world, so what is
 * checked right after a call is the state before any animation step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/display/GameScreen.h"
#include "framework/ui/UIManager.h"
#include "platform/anim/StateAnimator.h"
#include "platform/base/Log.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "rewards/hall/SettingScreen.h"
#include "rewards/shop/ShopScreen.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

constexpr const char* kTopBar = "UIRoot/GameScreen/TopBar";

// Looked up on every call, because each test builds its own world; a reference kept from one world
// must not be used in the next.
GameScreen& screen() { return *UIManager::Instance->GameScreen; }

TEST(GameScreen, ALevelWithNRegionsToPaintShowsNMinusOneMarksAtIOverN) {
    for (int lv : {1, 3, 4, 5}) {
        SCOPED_TRACE("level " + std::to_string(lv));
        test::ScreensWorld world(lv);
        ASSERT_TRUE(world.settle());
        const int n = world.play().Level->NeedPaintFloorCount;
        ASSERT_GE(n, 1);
        GameScreen& s = screen();
        // The marks divide the bar into n equal parts and the ends get none. With n = 4 there are
        // three, at 1/4, 2/4 and 3/4 of the way; with n = 1 there are none.
        ASSERT_EQ(static_cast<int>(s.Segs().size()), n - 1);
        const glm::vec2 from = s.SegStartPos->anchoredPosition(), to = s.SegEndPos->anchoredPosition();
        for (int i = 1; i < n; ++i) {
            plat::SceneObject* seg = s.Segs()[static_cast<size_t>(i - 1)].get();
            ASSERT_NE(seg, nullptr);
            EXPECT_TRUE(seg->activeSelf());
            EXPECT_EQ(seg->transform().parent(), &s.SegRoot->transform());
            const glm::vec2 at = seg->getComponent<plat::UIRect>()->anchoredPosition();
            // Both numbers are cast first, as integer division would give 0 for every i below n.
            const glm::vec2 expected = from + (to - from) * (static_cast<float>(i) / static_cast<float>(n));
            EXPECT_NEAR(at.x, expected.x, 1e-4f);
            EXPECT_NEAR(at.y, expected.y, 1e-4f);
        }
        EXPECT_FALSE(s.SegPrefab->object().activeSelf());

        // A new start rebuilds the marks instead of adding to them.
        s.UpdateSegs();
        // The frame gives marks removed by the rebuild time to leave their parent before its
        // children are counted.
        world.frames(1);
        EXPECT_EQ(static_cast<int>(s.Segs().size()), n - 1);
        EXPECT_EQ(s.SegRoot->transform().childCount(), 2 + 1 + (n - 1)); // both ends, the template, the marks
    }
}

TEST(GameScreen, TheFirstShowJumpsToTheEndOfEnterAndLaterOnesPlayIt) {
    test::ScreensWorld world;
    ASSERT_TRUE(world.settle());
    auto* top = world.get<plat::UIRect>(kTopBar);
    plat::StateAnimator& anim = *screen().Anim;
    // Start-up showed the screen for the first time: already in place, nothing slides.
    EXPECT_EQ(anim.currentState(), "Enter");
    // A normalized time of 1 or more means the state has played to its end.
    EXPECT_GE(anim.normalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(top->anchoredPosition().y, 0.0f);

    screen().Hide();
    world.seconds(0.5);
    EXPECT_EQ(anim.currentState(), "Exit");
    EXPECT_GT(top->anchoredPosition().y, 200.0f); // slid up out of sight

    screen().Show();
    world.frames(2);
    EXPECT_EQ(anim.currentState(), "Enter");
    // Two frames in, the animation is still in its first half, which tells a played entrance from
    // a jump to the end.
    EXPECT_LT(anim.normalizedTime(), 0.5f);
    EXPECT_GT(top->anchoredPosition().y, 50.0f); // coming back in
    world.seconds(0.5);
    EXPECT_FLOAT_EQ(top->anchoredPosition().y, 0.0f);
}

TEST(GameScreen, ResetIsCountedReportedAndReloadsTheLevel) {
    test::ScreensWorld world;
    ASSERT_TRUE(world.settle());
    world.tapRegion(0); // draw paint, so the reset has something to undo
    ASSERT_TRUE(world.settle());
    // Kept only to compare addresses; the reset replaces the level, so this must not be
    // dereferenced afterwards.
    Level* before = world.play().Level.get();
    plat::LogCapture log;

    world.tap("UIRoot/GameScreen/BottomBar/BtnReset");
    EXPECT_TRUE(log.contains(plat::LogLevel::Info, "reset game"));
    EXPECT_EQ(world.play().ResetCount, 1);
    EXPECT_EQ(world.progressionEvents({"continuePage", "replay", "1"}), 1);
    EXPECT_NE(world.play().Level.get(), before);
    EXPECT_TRUE(world.play().IsGameState());
    EXPECT_EQ(screen().ResetAnim->currentState(), "Retry");
    ASSERT_TRUE(world.settle());
    EXPECT_FALSE(world.play().Level->paintFloors[0]->IsEmpty); // the drawn region is full again

    world.tap("UIRoot/GameScreen/BottomBar/BtnReset");
    // The count carries over the level reload, so the second reset gives 2 and not 1 again.
    EXPECT_EQ(world.play().ResetCount, 2);
}

TEST(GameScreen, TheResetButtonBouncesWhenALevelStartsAndNotifiesOnRequest) {
    test::ScreensWorld world;
    ASSERT_TRUE(world.settle());
    plat::StateAnimator& reset = *screen().ResetAnim;
    // The level start set "StartGame"; the idle button took it and bounced.
    world.frames(1);
    EXPECT_FALSE(reset.isTriggerSet("StartGame"));
    EXPECT_TRUE(reset.isInState("Ready") || reset.isInState("Idle"));

    screen().PlayResetNotify();
    world.frames(1);
    EXPECT_EQ(reset.currentState(), "Notify");
    world.seconds(1.5);
    EXPECT_EQ(reset.currentState(), "Idle");

    // No frame runs between setting the trigger and ending the game, so the animator cannot
    // consume it. If it is gone afterwards, OnGameFinished cleared it; left set, it would make the
    // button bounce later.
    reset.setTrigger("StartGame");
    screen().OnGameFinished(); // the level ended before the button took the trigger
    EXPECT_FALSE(reset.isTriggerSet("StartGame"));
}

TEST(GameScreen, SmoothProgressTakesAFifthOfASecondAndADirectOneStopsIt) {
    test::ScreensWorld world;
    ASSERT_TRUE(world.settle());
    plat::UIImage& bar = *screen().ProgressBar;
    // A direct set gives the smooth one a known starting point. After 0.1 s the bar must be on its
    // way, and after 0.22 s in total the 0.2 s animation must be over.
    screen().SetProgresss(0.0f, false);
    screen().SetProgresss(1.0f, true);
    world.seconds(0.1);
    EXPECT_GT(bar.fillAmount(), 0.2f);
    EXPECT_LT(bar.fillAmount(), 1.0f);
    world.seconds(0.12);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);

    screen().SetProgresss(0.0f, true);
    world.frames(3);
    // The direct set comes while the bar is still moving towards 0. The 0.3 s that follow are
    // longer than a whole animation, so one that kept running would have pulled the bar away from
    // 0.5.
    screen().SetProgresss(0.5f, false);
    world.seconds(0.3);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.5f);
}

TEST(GameScreen, TheLevelTextAndTheButtonsDoWhatTheySay) {
    test::ScreensWorld world(12);
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(screen().LevelText->text(), "12");

    world.tap("UIRoot/GameScreen/BottomBar/BtnSkin");
    EXPECT_EQ(world.designEvents("homepage:shop"), 1);
    ASSERT_NE(ShopScreen::Instance.get(), nullptr) << "the brush opens the skin shop over the game";
    world.frames(1);
    world.tap("UIRoot/Popup/ShopScreen/Room/Panel/BtnClose");
    EXPECT_EQ(ShopScreen::Instance.get(), nullptr);

    world.tap("UIRoot/GameScreen/TopBar/SafeArea/BtnSetting");
    ASSERT_EQ(world.ui().Top->transform().childCount(), 1);
    EXPECT_NE(world.ui().Top->transform().child(0)->object().getComponent<SettingScreen>(), nullptr);

    // The finish button is shown by a direct call, without playing the level; a new start has to
    // hide it again.
    screen().ShowFinishButton();
    EXPECT_TRUE(screen().Finish->activeSelf());
    screen().OnGameStart();
    EXPECT_FALSE(screen().Finish->activeSelf());
}

} // namespace
} // namespace pipette
