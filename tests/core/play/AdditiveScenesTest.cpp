#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/display/GameScreen.h"
#include "framework/profile/Game.h"
#include "platform/anim/StateAnimator.h"
#include "platform/render/EnvironmentProbe.h"
#include "platform/system/DeviceVibration.h"
#include "rewards/hall/CoinUI.h"
#include "rewards/skins/SkinManager.h"
#include "support/ContentWithScenes.h"
#include "platform/sdk/AnalyticsService.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

// The game on level 7 with a "Frame" and a "GifBox" scene of one marker object each, in place
// of whatever reward screens the shipped scenes hold.
class AdditiveScenesWorld {
public:
    AdditiveScenesWorld() {
        for (const char* scene : {GamePlay::FrameSceneName, GamePlay::GiftSceneName})
            content.addScene(scene, {{{"name", std::string("Marker") + scene}, {"components", nlohmann::json::array()},
                                      {"children", nlohmann::json::array()}}});
        world = std::make_unique<test::ScreensWorld>(7, false, nullptr, content.path());
    }
    test::ScreensWorld& w() { return *world; }
    GamePlay& play() { return world->play(); }
    bool marker(const std::string& scene) { return world->find("Marker" + scene) != nullptr; }
    // What the watcher switches off while a reward scene is up and back on once it has gone.
    bool coversShown() {
        return play().ReflectionProbe->object().activeSelf() && world->ui().CoinUi->object().activeSelf();
    }

    test::ContentWithScenes content;
    std::unique_ptr<test::ScreensWorld> world;
};

// Closing a reward scene: the unload is done at the start of the next frame, which only marks
// it; the frame after that brings the covers back and the next level in. Only the frame scene
// has the frame object rebuilt, from the frame chosen meanwhile, and only at that reset.
TEST(AdditiveScenes, AClosedSceneHandsOverToTheNextLevelTwoFramesLater) {
    struct Case {
        const char* scene;
        bool rebuildsFrame;
    };
    for (const Case c : {Case{GamePlay::FrameSceneName, true}, Case{GamePlay::GiftSceneName, false}}) {
        SCOPED_TRACE(c.scene);
        AdditiveScenesWorld s;
        ASSERT_TRUE(s.w().settle());
        GamePlay& play = s.play();
        play.EnterResultState(); // where the reward screens run
        const bool frameScene = std::string(c.scene) == GamePlay::FrameSceneName;
        frameScene ? play.ShowFrameScene() : play.ShowGiftScene();
        EXPECT_FALSE(s.coversShown());
        s.w().frames(1);
        ASSERT_TRUE(s.marker(c.scene));

        plat::SceneObject* frame = play.Frame.get();
        ASSERT_EQ(frame->name(), "Frame1");
        Game::SkinManager().CurrentFrame.Value(3); // as a granted frame leaves it
        frameScene ? play.CloseFrameScene() : play.CloseGiftScene();
        s.w().frames(1);
        EXPECT_FALSE(s.marker(c.scene)) << "unloaded at the start of the frame";
        EXPECT_EQ(play.GameState, GameState::Result);
        EXPECT_FALSE(s.coversShown());
        EXPECT_EQ(play.Frame.get(), frame);

        s.w().frames(1);
        EXPECT_EQ(play.GameState, GameState::Gaming) << "the next level has come in";
        EXPECT_TRUE(s.coversShown());
        EXPECT_EQ(play.Frame->name(), c.rebuildsFrame ? "Frame3" : "Frame1");

        // The next reset leaves the frame alone again.
        ASSERT_TRUE(s.w().settle());
        frame = play.Frame.get();
        play.Restart();
        ASSERT_TRUE(s.w().settle());
        EXPECT_EQ(play.Frame.get(), frame);
        EXPECT_EQ(play.Frame->name(), c.rebuildsFrame ? "Frame3" : "Frame1");
    }
}

// A close with nothing to unload (the scene never came up) still goes on to the next level, on
// the same two-frame beat, instead of leaving the game in the result state for good.
TEST(AdditiveScenes, ClosingASceneThatNeverLoadedStillBringsTheNextLevel) {
    test::ScreensWorld w(7);
    ASSERT_TRUE(w.settle());
    w.play().EnterResultState();
    w.play().CloseGiftScene();
    w.frames(1);
    EXPECT_EQ(w.play().GameState, GameState::Result);
    w.frames(1);
    EXPECT_EQ(w.play().GameState, GameState::Gaming);
}

// Nothing in the puzzle calls it; called, it draws the eye to the reset button a frame later
// and reports the failure, without leaving play.
TEST(AdditiveScenes, AFailVibratesOnceNotifiesTheResetButtonAndKeepsPlaying) {
    test::ScreensWorld w(7);
    ASSERT_TRUE(w.settle());
    auto& vibration = w.engine().service<plat::DeviceVibration>();
    const int vibrations = vibration.count();
    plat::StateAnimator& reset = *w.ui().GameScreen->ResetAnim;
    w.play().GameFail();
    EXPECT_EQ(vibration.count(), vibrations + 1);
    EXPECT_TRUE(vibration.records().back().pattern.empty()) << "the plain default vibration";
    EXPECT_EQ(w.progressionEvents({"game", "level", "7"}), 1) << "only the start so far";
    EXPECT_NE(reset.currentState(0), "Notify");
    w.frames(1);
    EXPECT_EQ(reset.currentState(0), "Notify");
    int fails = 0;
    for (const auto& e : w.engine().service<plat::AnalyticsService>().events())
        if (e.value("status", "") == "fail" && e["progression"] == nlohmann::json{"game", "level", "7"}) ++fails;
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(w.play().GameState, GameState::Gaming);

    // In the result state a fail is ignored.
    w.play().EnterResultState();
    w.play().GameFail();
    w.frames(2);
    EXPECT_EQ(vibration.count(), vibrations + 1);
}

} // namespace
} // namespace pipette
