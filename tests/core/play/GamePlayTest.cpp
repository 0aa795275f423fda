/*
 * Plays whole levels through PuzzleWorld and checks what each tap does to the dropper, the
 * regions, the progress and the game state. A tap on a filled region draws its colour onto the
 * dropper's Colors stack, and a tap on an empty one drops the newest colour there, so the tests
 * are scripts of region indices whose order matters. tapNow leaves the draw running, which lets a
 * test act on a busy dropper, while settle() waits for the stage to come to rest. Solving,
 * resetting, the tip and the rating prompt are all reached through such scripts.
 */
#include "support/PuzzleWorld.h"

#include "core/display/GameScreen.h"
#include "platform/anim/StateAnimator.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshDrawer.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "rewards/hall/UIRate.h"
#include "support/LevelRows.h"

namespace pipette::test {
namespace {

// Matches the exact name and skips objects already marked destroyed, so an effect that has removed
// itself no longer counts even if the engine still lists it.
int countObjects(plat::Engine& engine, const std::string& name) {
    int n = 0;
    for (plat::SceneObject* o : engine.allObjects())
        if (!o->isDestroyed() && o->name() == name) ++n;
    return n;
}

// The parameter is the stored level number, which counts from 1 and may run past the end of the
// table.
class GamePlayStart : public ::testing::TestWithParam<int> {};

// The stored number is kept as it is while the row wraps: one past the last row, CurrentLevel
// stays levelRowsA() + 1 although the name is that of the first row.
TEST_P(GamePlayStart, LoadsTheRowOfTheStoredLevelNumber) {
    const std::string name = test::levelNameA(GetParam());
    PuzzleWorld w(GetParam());
    ASSERT_TRUE(w.started);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.play().CurrentLevel, GetParam());
    EXPECT_EQ(w.play().LevelData.Name, name);
    EXPECT_EQ(w.level().object().name(), name) << "the instance carries its template's name";
    EXPECT_EQ(w.play().GameState, GameState::Gaming);
    EXPECT_TRUE(w.play().Frame) << "the picture frame is built at start-up";
    ASSERT_TRUE(w.level().object().getComponent<plat::StateAnimator>()) << "normal rotation started";
}

// The first row, the last, and past the last, where the table starts again from the first.
INSTANTIATE_TEST_SUITE_P(Table, GamePlayStart,
                         ::testing::Values(1, test::levelRowsA(), test::levelRowsA() + 1, test::levelRowsA() + 6),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Two taps solve this level. After the first the ball is still empty, so the state has to stay
// Gaming; only the drop that matches may end the level.
TEST(GamePlay, ASolvedLevelReachesGameSuccess) {
    plat::LogCapture log;
    PuzzleWorld w(1);
    w.tap(0); // the well
    EXPECT_EQ(w.dropper().Colors.size(), 1u);
    EXPECT_TRUE(w.region(0).IsEmpty);
    EXPECT_EQ(w.play().GameState, GameState::Gaming);
    w.tap(1); // the ball needs that red
    // The result state is not expected at the moment of the drop; two frames leave time for the
    // solve check to run.
    w.frames(2);
    EXPECT_TRUE(w.region(1).IsMatch);
    EXPECT_EQ(w.play().GameState, GameState::Result);
    EXPECT_TRUE(log.contains("level 1 solved"));
    EXPECT_EQ(countObjects(w.engine(), "EdgeFinishEffect"), 1) << "one border mesh, one effect";
}

TEST(GamePlay, TapsAreIgnoredWhileTheDropperIsBusy) {
    PuzzleWorld w(test::levelRowA("Level06_IceCream")); // four wells (4..7) for four empty regions (0..3)
    ASSERT_TRUE(w.settle());
    w.tapNow(4);
    ASSERT_TRUE(w.dropper().IsDoing);
    // One tap on a full well and one on an empty region, because both a draw and a drop must be
    // refused while IsDoing holds. If either got through, the checks below would find a second
    // colour, an emptied region 5 or a filled region 0.
    w.tapNow(5);
    w.tapNow(0);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.dropper().Colors.size(), 1u);
    EXPECT_FALSE(w.region(5).IsEmpty);
    EXPECT_TRUE(w.region(0).IsEmpty);
}

TEST(GamePlay, TapsAreIgnoredDuringTheResetAndTheResetEmptiesTheDropper) {
    PuzzleWorld w(test::levelRowA("Level06_IceCream"));
    w.tap(4);
    ASSERT_EQ(w.dropper().Colors.size(), 1u);
    // Set before Restart so that this reset includes the camera slide, which keeps the stage
    // unready for many frames and gives the loop below time to tap.
    w.play().NeedTransitionCamera = true;
    w.play().Restart();
    EXPECT_FALSE(w.play().IsStageReady);
    EXPECT_TRUE(w.dropper().Colors.empty()) << "a reset empties the dropper";
    // Mid-slide and in the frame of the goal capture, a release on a well changes nothing.
    int taps = 0;
    for (int i = 0; i < 60 && !w.ready(); ++i) {
        // The point is worked out again each frame because the region moves on the screen during
        // the slide; a frame without a point is not counted as a tap.
        if (auto point = AutoplayBot::TapPoint(w.engine(), w.region(5))) {
            plat::PointerEventData e;
            // Equal press and release positions make this a plain tap rather than a drag. It goes
            // straight to OnPointerUp, so the refusal has to come from the game itself.
            e.position = e.pressPosition = *point;
            w.play().OnPointerUp(e);
            ++taps;
        }
        w.frames(1);
    }
    // Guards against an empty pass: if the stage were ready at once, or no point were found, the
    // loop would have tried nothing.
    EXPECT_GT(taps, 10);
    ASSERT_TRUE(w.settle());
    EXPECT_TRUE(w.dropper().Colors.empty());
    for (int i = 4; i < 8; ++i) EXPECT_FALSE(w.region(i).IsEmpty) << "well " << i << " is back in its start state";
    w.tap(5);
    EXPECT_EQ(w.dropper().Colors.size(), 1u) << "taps count again once the reset is over";
}

TEST(GamePlay, ADrawCutShortByAResetIsSettled) {
    PuzzleWorld w(test::levelRowA("Level06_IceCream"));
    ASSERT_TRUE(w.settle());
    plat::Transform& anchor = w.dropper().pippetAnchor->transform();
    // Read after settling and before the tap, so it is the true resting place that the interrupted
    // draw has to return to.
    const float restX = anchor.localPosition().x;
    w.tapNow(4);
    w.frames(8); // the tip is on its way down
    ASSERT_TRUE(w.dropper().IsDoing);
    w.play().Restart();
    EXPECT_FALSE(w.dropper().IsDoing);
    ASSERT_TRUE(w.settle());
    EXPECT_TRUE(w.dropper().Colors.empty());
    EXPECT_TRUE(w.dropper().CurrentList.empty());
    EXPECT_FLOAT_EQ(anchor.localPosition().x, restX);
    // Weight 100 is an emptied blob and 0 a full one, so each slot must read 100 although one draw
    // had already begun.
    for (const auto& blob : w.dropper().Contents) EXPECT_FLOAT_EQ(blob->getBlendShapeWeight(0), 100.0f);
    EXPECT_FLOAT_EQ(w.dropper().rubberSkinnedMeshRenderer->getBlendShapeWeight(0), 0.0f);
    // A fresh draw shows that the interrupted one left nothing behind that blocks the dropper.
    w.tap(4);
    EXPECT_EQ(w.dropper().Colors.size(), 1u);
}

// The dropper holds three colours. Wells 4, 5 and 6 push c4, c5 and c6, and drops into regions 3,
// 2 and 1 then pop c6, c5 and c4.
TEST(GamePlay, AFullDropperRefusesAndDropsComeOutInReverse) {
    PuzzleWorld w(test::levelRowA("Level06_IceCream"));
    w.tap(4);
    w.tap(5);
    w.tap(6);
    ASSERT_EQ(w.dropper().Colors.size(), 3u);
    EXPECT_TRUE(w.dropper().IsFull());
    // These are read after the draws, when the wells are already empty: currentPaintColor still
    // gives the colour that was taken out, whereas Color has been reset.
    const glm::vec4 c4 = w.region(4).currentPaintColor, c5 = w.region(5).currentPaintColor,
                    c6 = w.region(6).currentPaintColor;

    // The stack shows in the blobs: the newest colour sits in slot 0, next to the tip.
    const auto& d = w.dropper();
    // CurrentList runs from newest to oldest and Colors from oldest to newest, hence the mirrored
    // index: j = 0 pairs CurrentList[0] with Contents[2] and Colors[2], and j = 2 pairs
    // CurrentList[2] with Contents[0] and Colors[0].
    for (int j = 0; j < 3; ++j) {
        ASSERT_EQ(d.CurrentList[static_cast<size_t>(j)].get(), d.Contents[static_cast<size_t>(2 - j)].get());
        EXPECT_EQ(d.CurrentList[static_cast<size_t>(j)]->sharedMaterial()->color(), d.Colors[static_cast<size_t>(2 - j)]);
        EXPECT_EQ(d.CurrentList[static_cast<size_t>(j)]->transform().localPosition(), d.ContentPosArray[static_cast<size_t>(j)]);
        EXPECT_FLOAT_EQ(d.Contents[static_cast<size_t>(j)]->getBlendShapeWeight(0), 0.0f);
    }

    w.tap(7); // a fourth well: refused
    EXPECT_EQ(w.dropper().Colors.size(), 3u);
    EXPECT_FALSE(w.region(7).IsEmpty);
    EXPECT_EQ(countObjects(w.engine(), "FailIndicator"), 1);
    w.frames(60);
    EXPECT_EQ(countObjects(w.engine(), "FailIndicator"), 0) << "the indicator removes itself when its animation ends";

    w.tap(3);
    w.tap(2);
    w.tap(1);
    EXPECT_EQ(w.region(3).Color, c6) << "last drawn, first dropped";
    EXPECT_EQ(w.region(2).Color, c5);
    EXPECT_EQ(w.region(1).Color, c4);
    EXPECT_TRUE(w.dropper().IsEmpty());
    EXPECT_FALSE(w.region(3).IsEmpty);
    EXPECT_EQ(w.level().MatchedCount(), 0) << "every one of these drops was the wrong colour";
    EXPECT_EQ(countObjects(w.engine(), "EdgeFinishEffect"), 0);
    EXPECT_EQ(countObjects(w.engine(), "PerfectTip"), 0);
    for (const auto& blob : w.dropper().Contents) EXPECT_FLOAT_EQ(blob->getBlendShapeWeight(0), 100.0f);

    w.tap(3); // a wrong colour can be drawn back out
    EXPECT_TRUE(w.region(3).IsEmpty);
    EXPECT_EQ(w.dropper().Colors.back(), c6);
}

TEST(GamePlay, DrawingFromAMatchedRegionLowersTheProgress) {
    PuzzleWorld w(test::levelRowA("Level05_Mushroom")); // grass and three spots start matched; six regions need paint
    ASSERT_TRUE(w.settle());
    EXPECT_TRUE(w.region(0).IsMatch);
    EXPECT_EQ(w.level().NeedPaintFloorCount, 6);
    EXPECT_FLOAT_EQ(w.play().Progress(), 0.0f) << "the bar starts at 0 whatever is matched";
    w.tap(0);
    EXPECT_TRUE(w.region(0).IsEmpty);
    EXPECT_FALSE(w.region(0).IsMatch);
    EXPECT_EQ(w.region(0).Color, PaintFloor::EmptyColor);
    // Four of the six regions start matched, and emptying one leaves 3 / 6 = 0.5. The value shown
    // goes from 0 to 0.5 even though a match was lost, because the start is shown as 0.
    EXPECT_FLOAT_EQ(w.level().ProgressRatio(), 0.5f);
    // The bar is checked only where the world has built the game screen; without it the ratio
    // above stands alone.
    if (UIManager::Instance && UIManager::Instance->GameScreen) {
        EXPECT_NEAR(UIManager::Instance->GameScreen->ProgressBar->fillAmount(), 0.5f, 1e-4);
    }
}

TEST(GamePlay, AReleaseOffTheRegionsStillMovesTheDropper) {
    PuzzleWorld w(1);
    ASSERT_TRUE(w.settle());
    plat::Camera& camera = *w.play().GameCamera;
    glm::vec3 table(1.0f, 0.0f, -4.3f); // on the table, below the frame
    // The table point is projected to a pixel, and the release has to bring the dropper back to
    // the same x and z. The height is noted as well, since the move must stay horizontal.
    glm::vec2 point(camera.worldToScreenPoint(table));
    float y = w.dropper().transform().position().y;
    w.pressAndRelease(point);
    glm::vec3 p = w.dropper().transform().position();
    EXPECT_NEAR(p.x, table.x, 0.05f);
    EXPECT_NEAR(p.z, table.z, 0.05f);
    EXPECT_FLOAT_EQ(p.y, y);
    EXPECT_FALSE(w.dropper().IsDoing);
}

TEST(GamePlay, AMatchingDropShowsAPerfectTipOverTheRegion) {
    PuzzleWorld w(3); // two wells for the sun and the sky
    w.tap(0);
    w.tap(1);
    ASSERT_TRUE(w.region(1).IsMatch);
    ASSERT_EQ(w.play().GameState, GameState::Gaming) << "the sky still wants paint";
    UIManager& ui = *UIManager::Instance;
    std::vector<plat::SceneObject*> tips;
    for (plat::Transform* c : ui.Popup->transform().children())
        if (c->object().name() == "PerfectTip" && !c->object().isDestroyed()) tips.push_back(&c->object());
    ASSERT_EQ(tips.size(), 1u) << "one tip, under the pop-up layer";
    EXPECT_EQ(tips[0]->getComponent<plat::UIText>()->text(), "Nice!") << "the first match of the attempt";

    // Where the dropper stood, in the pop-up layer's units, give or take the 20-unit jitter and
    // the rise since the tip appeared.
    glm::vec2 size = ui.Popup->rectSize();
    glm::vec3 s = w.play().GameCamera->worldToScreenPoint(w.dropper().transform().position());
    glm::vec2 screen(w.engine().service<plat::RenderSystem>().screenSize());
    // Turns pixels into layer units measured from the centre: on a layer 1000 wide, a point three
    // quarters across gives 750 - 500 = 250, and the middle of the screen gives 0.
    glm::vec2 expected(size.x * s.x / screen.x - size.x / 2, size.y * s.y / screen.y - size.y / 2);
    glm::vec2 at = tips[0]->getComponent<plat::UIRect>()->anchoredPosition();
    EXPECT_LE(std::abs(at.x - expected.x), 20.01f);
    // The bounds are uneven because the tip only rises: it may sit up to 20 units below the
    // expected point through jitter, but up to 20 + 70 = 90 above it. The extra 0.01 absorbs
    // rounding.
    EXPECT_GE(at.y - expected.y, -20.01f);
    EXPECT_LE(at.y - expected.y, 20.01f + 70.0f);

    w.tap(2);
    w.tap(3);
    w.frames(2);
    EXPECT_EQ(w.play().GameState, GameState::Result);
}

// The stack holds red and then yellow after two draws, so the third tap drops yellow into region
// 3. Red stays in the dropper, which means the level cannot count as solved when the prompt opens.
TEST(GamePlay, OnTheRatingLevelTheFirstMatchOpensTheRatingPrompt) {
    PuzzleWorld w(Level::RateLevel); // the rainbow
    w.tap(3); // the yellow band holds red
    w.tap(1); // the red band holds yellow
    w.tap(3); // yellow back into the yellow band: a match, with the red band still empty
    ASSERT_TRUE(w.region(3).IsMatch);
    w.frames(2);
    EXPECT_TRUE(w.engine().findComponent<UIRate>()) << "the prompt, not the success check";
    EXPECT_EQ(w.play().GameState, GameState::Gaming);
}

} // namespace
} // namespace pipette::test
