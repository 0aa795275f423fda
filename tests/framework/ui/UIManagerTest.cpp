/*
 * Drives the UI manager of a started scene through its Show calls and reads the outcome from the
 * layers' children and the screens' active flags. The fixture starts a new world for each test and
 * settles it first, so a test body begins in the play view of the first level. Closing a pop-up
 * has two stages: it is marked destroyed during the call and leaves its layer when a frame has
 * run. Checks made before that frame therefore count unmarked children, while those made after it
 * can read childCount() directly.
 */
#include <gtest/gtest.h>

#include "core/display/GameScreen.h"
#include "core/display/GuideScreen.h"
#include "framework/ui/TouchPad.h"
#include "framework/ui/UIManager.h"
#include "platform/base/Log.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "rewards/hall/MainScreen.h"
#include "rewards/hall/SettingScreen.h"
#include "rewards/hall/UIRate.h"
#include "rewards/results/PausedScreen.h"
#include "rewards/results/SuccScreen.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

// Skips children already marked destroyed, because a layer may still list them until the frame
// ends. With two pop-ups open, this drops from 2 to 0 as soon as ShowGameUI returns.
int children(const plat::Handle<plat::UIRect>& layer) {
    int n = 0;
    for (plat::Transform* c : layer->transform().children())
        if (!c->object().isDestroyed()) ++n;
    return n;
}

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp makes the test body be skipped, so no test works on a world
        // that failed to start or settle.
        ASSERT_TRUE(world.started);
        ASSERT_TRUE(world.settle());
    }
    test::ScreensWorld world;
};

TEST_F(UIManagerTest, TheSceneWiresEveryPermanentScreenAndTheFirstLevelShowsThePlayView) {
    UIManager& ui = world.ui();
    // Fatal, because the lines below dereference these handles.
    ASSERT_TRUE(ui.GameScreen && ui.MainScreen && ui.GuideScreen && ui.TouchPad && ui.CoinUi && ui.Top && ui.Popup);
    EXPECT_TRUE(ui.GameScreen->object().activeInHierarchy());
    EXPECT_FALSE(ui.MainScreen->object().activeInHierarchy());
    EXPECT_TRUE(ui.TouchPad->object().activeInHierarchy());
    EXPECT_FALSE(ui.MainScreen->NeedClickToStart);
    // The pop-up layer is drawn above the screens and the settings layer above everything.
    EXPECT_LT(ui.GameScreen->object().transform().siblingIndex(), ui.Popup->transform().siblingIndex());
    EXPECT_LT(ui.Popup->transform().siblingIndex(), ui.Top->transform().siblingIndex());
}

TEST_F(UIManagerTest, ShowGameUIDestroysEveryPopupAndLeavesTheSettingsScreen) {
    UIManager& ui = world.ui();
    ui.ShowUIRate();
    ui.ShowUIRate(); // no single-instance check: two prompts
    ui.ShowSettingScreen();
    // Has to hold before child(1) is read below.
    ASSERT_EQ(children(ui.Popup), 2);
    ASSERT_EQ(children(ui.Top), 1);
    // Pop-ups come in as the layer's last child with their template's layout.
    plat::Transform* last = ui.Popup->transform().child(1);
    EXPECT_NE(last->object().getComponent<UIRate>(), nullptr);
    EXPECT_EQ(last->object().getComponent<plat::UIRect>()->anchorMax(), glm::vec2(1.0f));

    ui.ShowGameUI();
    EXPECT_EQ(children(ui.Popup), 0); // marked at once
    world.frames(1);
    EXPECT_EQ(ui.Popup->transform().childCount(), 0);
    ASSERT_EQ(ui.Top->transform().childCount(), 1);
    EXPECT_NE(ui.Top->transform().child(0)->object().getComponent<SettingScreen>(), nullptr);
}

TEST_F(UIManagerTest, EveryViewSwitchClearsThePopupsAndSetsTheScreens) {
    struct Case {
        const char* view;
        void (UIManager::*show)();
        bool game, main, touch;
    };
    UIManager& ui = world.ui();
    // Read in the first level's play view, where it is true. ShowGameUI at the top of the loop
    // makes it true again, so the result case expects the game screen to be still active.
    const bool gameBefore = ui.GameScreen->object().activeSelf();
    const Case cases[] = {
        {"hall", &UIManager::ShowHallUI, false, true, true},
        {"game", &UIManager::ShowGameUI, true, false, true},
        {"result", &UIManager::ShowResultUI, gameBefore /* untouched */, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        ui.ShowGameUI(); // a known starting view
        // Gives the switch under test a pop-up to clear; without it the childCount() check would
        // prove nothing.
        ui.ShowUIRate();
        (ui.*c.show)();
        world.frames(1);
        EXPECT_EQ(ui.Popup->transform().childCount(), 0);
        EXPECT_EQ(ui.GameScreen->object().activeSelf(), c.game);
        EXPECT_EQ(ui.MainScreen->object().activeSelf(), c.main);
        EXPECT_EQ(ui.TouchPad->object().activeSelf(), c.touch);
    }
    // The last case left the game screen active, so the false read below comes from this call.
    ui.ShowFailUI();
    EXPECT_FALSE(ui.GameScreen->object().activeSelf());
}

TEST_F(UIManagerTest, TheSuccessAndPausedScreensOpenOnlyWhileNoneIsAlive) {
    UIManager& ui = world.ui();
    ui.ShowSuccScreen();
    ui.ShowSuccScreen();
    ui.ShowPausedScreen();
    ui.ShowPausedScreen();
    ASSERT_EQ(children(ui.Popup), 2);
    // Comparing addresses ties both Instance references to the children in the layer, in the order
    // they were opened: success at 0, paused at 1.
    EXPECT_EQ(&SuccScreen::Instance->object(), &ui.Popup->transform().child(0)->object());
    EXPECT_EQ(&PausedScreen::Instance->object(), &ui.Popup->transform().child(1)->object());

    // Cleared with the pop-ups, the next call opens a new one.
    ui.ShowGameUI();
    // Both references read empty before a frame has run, which is what lets the next Show call
    // open a new screen.
    EXPECT_FALSE(SuccScreen::Instance);
    EXPECT_FALSE(PausedScreen::Instance);
    world.frames(1);
    ui.ShowSuccScreen();
    EXPECT_EQ(children(ui.Popup), 1);
    EXPECT_TRUE(SuccScreen::Instance);
}

TEST_F(UIManagerTest, AfterShowResultUITapsNeverReachThePuzzle) {
    world.ui().ShowResultUI();
    world.tapRegion(0); // the region holding paint: a tap that arrived would draw it
    world.frames(30);
    EXPECT_TRUE(world.play().Dropper->IsEmpty());

    // The same tap and the same 30 frames now fill the dropper, so the empty dropper above was not
    // caused by too short a wait or a missed region.
    world.ui().ShowGameUI();
    world.tapRegion(0);
    world.frames(30);
    EXPECT_FALSE(world.play().Dropper->IsEmpty());
}

TEST_F(UIManagerTest, AMissingTemplateIsLoggedAndCreatesNothing) {
    UIManager& ui = world.ui();
    ui.CoinBiddingPrefab = {};
    ui.SkinRewardPrefab = {};
    // Must exist before the two calls below, so that it catches their messages.
    plat::LogCapture log;
    ui.ShowCoinBidding();
    EXPECT_EQ(ui.ShowSkinReward(), nullptr);
    // Uses childCount() instead of children(), so even an object created and then marked destroyed
    // would show up.
    EXPECT_EQ(ui.Popup->transform().childCount(), 0);
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "no template or layer for CoinBidding"));
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "no template or layer for SkinReward"));
}

TEST_F(UIManagerTest, ResetGameScreenShowsTheLevelAndTheBarAtOnce) {
    UIManager& ui = world.ui();
    // No frame runs between this call and the reads, so a bar that moved towards 0.4 over several
    // frames would fail here.
    ui.ResetGameScreen(17, 0.4f, 3);
    EXPECT_EQ(ui.GameScreen->LevelText->text(), "17");
    EXPECT_FLOAT_EQ(ui.GameScreen->ProgressBar->fillAmount(), 0.4f);
    ui.SetProgresss(0.75f);
    EXPECT_FLOAT_EQ(ui.GameScreen->ProgressBar->fillAmount(), 0.75f);
}

TEST_F(UIManagerTest, ALaterManagerRemovesItselfAndTheFirstStaysInCharge) {
    UIManager* first = UIManager::Instance.get();
    auto* second = world.engine().createObject("UIManager2")->addComponent<UIManager>();
    // The second manager is marked destroyed during addComponent. Its pointer can still be read
    // because no frame has run to free the object.
    EXPECT_TRUE(second->object().isDestroyed());
    EXPECT_EQ(UIManager::Instance.get(), first);
}

} // namespace
} // namespace pipette
