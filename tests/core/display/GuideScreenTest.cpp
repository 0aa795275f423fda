/*
 * Covers the tutorial hand, the settings behind it and the separate progress panel. A level start
 * picks the tutorial whose level matches, the first draw moves the hand to its second position,
 * and a match on region 1 hides it. Guiding itself lasts until the game finishes, so the tests
 * check the hand and the guiding state separately. The settings are content shared with the
 * running screen, and a test that changes them has to undo it.
 */
#include <gtest/gtest.h>

#include "core/display/GuideScreen.h"
#include "core/display/ProgressUI.h"
#include "core/display/TutorialSettings.h"
#include "framework/ui/UIManager.h"
#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

GuideScreen& guide() { return *UIManager::Instance->GuideScreen; }
// Tells only whether the hand is visible; IsGuiding can still be true after it has gone.
bool handShown() { return guide().Guide->object().activeSelf(); }

TEST(GuideScreen, TheFirstThreeLevelsPointAtTheirTutorialsFirstRegion) {
    for (int lv : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(lv));
        test::ScreensWorld world(lv);
        ASSERT_TRUE(world.settle());
        world.frames(2); // the screen is told the level started once the goal picture is taken
        const Tutorial* t = guide().CurrentTutorial();
        ASSERT_NE(t, nullptr);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: the level object's name may carry something after the template's name.
        EXPECT_EQ(world.play().Level->object().name().rfind(t->level->name(), 0), 0u);
        EXPECT_TRUE(guide().IsGuiding());
        EXPECT_EQ(guide().Step(), 0);
        EXPECT_TRUE(handShown());
        const glm::vec2 at = guide().Guide->anchoredPosition();
        // Tutorial positions are authored for a 1242 x 2688 layout and shown in one of 720 x 1280,
        // with the offset added after scaling. A y of -608 becomes about -289.5 before the offset.
        EXPECT_NEAR(at.x, t->tutorialStep1.x / 1242.0f * 720.0f + guide().offset.x, 1e-3f);
        EXPECT_NEAR(at.y, t->tutorialStep1.y / 2688.0f * 1280.0f + guide().offset.y, 1e-3f);
    }
}

TEST(GuideScreen, LevelFourAndLaterNeverShowTheHandEvenWithAMatchingEntry) {
    test::ScreensWorld world(4);
    ASSERT_TRUE(world.settle());
    world.frames(2);
    EXPECT_FALSE(guide().IsGuiding());
    EXPECT_FALSE(handShown());

    // An entry for this very level changes nothing from level 4 on.
    auto& res = world.engine().service<plat::Resources>();
    // The entry uses the template of the level that is loaded now, so a missing match cannot be
    // the reason why no guiding starts.
    Tutorial extra;
    extra.level = res.load<plat::Template>("Levels/" + world.play().LevelData.Name);
    ASSERT_TRUE(extra.level);
    extra.tutorialStep1 = {100, 200};
    guide().TutorialSettings->tutorials.push_back(extra);
    guide().OnStartGame();
    EXPECT_FALSE(guide().IsGuiding());
    EXPECT_FALSE(handShown());
    // The same entry would guide on level 3.
    world.play().CurrentLevel = 3;
    guide().OnStartGame();
    EXPECT_TRUE(guide().IsGuiding());
    guide().TutorialSettings->tutorials.pop_back(); // the settings are shared content
}

TEST(GuideScreen, TheHandMovesOnAfterTheFirstDrawAndLeavesOnceRegionOneHoldsItsColour) {
    test::ScreensWorld world(1);
    ASSERT_TRUE(world.settle());
    world.frames(2);
    const Tutorial* t = guide().CurrentTutorial();
    ASSERT_NE(t, nullptr);

    world.tapRegion(0); // the dropper draws and tells the guide
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(guide().Step(), 1);
    EXPECT_NEAR(guide().Guide->anchoredPosition().y, t->tutorialStep2.y / 2688.0f * 1280.0f, 1e-3f);
    EXPECT_TRUE(handShown());

    // Further steps wait for region 1 to match.
    guide().Next();
    EXPECT_TRUE(handShown());
    // The flag is set directly instead of painting, so that only the decision made in Next is
    // tested: the same call left the hand in place a moment ago.
    world.play().Level->paintFloors[1]->IsMatch = true;
    guide().Next();
    EXPECT_FALSE(handShown());
    EXPECT_TRUE(guide().IsGuiding()); // only the hand went; the level still runs
    guide().OnGameFinish();
    EXPECT_FALSE(guide().IsGuiding());
}

// The paint that gives region 1 its colour takes the hand away in the same frame, before the
// praise shows over the region and while the pipette is still on its way back.
TEST(GuideScreen, TheHandLeavesInTheFrameThePaintMatchesRegionOne) {
    test::ScreensWorld world(2);
    ASSERT_TRUE(world.settle());
    world.frames(2);
    world.tapRegion(0);
    ASSERT_TRUE(world.settle());
    ASSERT_TRUE(handShown());
    PaintFloor& target = *world.play().Level->paintFloors[1];
    world.tapRegion(1);
    // The wait ends as soon as the match is seen and no further frame runs before the checks, so
    // they look at that very moment. The dropper still being busy proves that the hand did not
    // wait for it to return.
    ASSERT_TRUE(world.waitFor([&] { return target.IsMatch; }));
    EXPECT_TRUE(world.play().Dropper->IsDoing);
    EXPECT_FALSE(handShown());
    EXPECT_TRUE(guide().IsGuiding());
}

TEST(GuideScreen, PositionsScaleFromTheAuthoredLayoutAndTakeTheOffset) {
    test::ScreensWorld world(4);
    guide().offset = {10, -20};
    // 1242 and 2688 scale to 720 and 1280, and the offset makes them 730 and 1260. Negative input
    // works the same way: -621 becomes -360, then -350.
    EXPECT_EQ(guide().ToScreenLayout({1242, 2688}), glm::vec2(730, 1260));
    EXPECT_EQ(guide().ToScreenLayout({-621, 0}), glm::vec2(-350, -20));
}

TEST(TutorialSettings, BadEntriesAreDroppedWithAnErrorLine) {
    test::ScreensWorld world(4);
    auto& res = world.engine().service<plat::Resources>();
    plat::LogCapture log;
    // Only the first entry is complete. The second names a level that does not exist, the third
    // has a position with one number and the fourth has no level, which makes three error lines
    // and one tutorial kept.
    auto s = TutorialSettings::fromJson(nlohmann::json::parse(R"({"tutorials": [
        {"level": "Levels/Level01_Ball", "tutorialStep1": [0, -608], "tutorialStep2": [0, 162]},
        {"level": "Levels/NoSuchLevel", "tutorialStep1": [0, 0], "tutorialStep2": [0, 0]},
        {"level": "Levels/Level02_Heart", "tutorialStep1": [0], "tutorialStep2": [0, 0]},
        {"tutorialStep1": [0, 0], "tutorialStep2": [0, 0]}]})"),
                                        "test", res);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->tutorials.size(), 1u);
    EXPECT_EQ(s->tutorials[0].level->name(), "Level01_Ball");
    EXPECT_EQ(log.count("test: tutorial"), 3);
    // A bad entry costs only itself, but a document that is not an object gives no settings at
    // all.
    EXPECT_FALSE(TutorialSettings::fromJson(nlohmann::json::array(), "test", res));
}

TEST(ProgressUI, ShowsBothLevelNumbersTheRangedBarAndTheOutcomeLine) {
    test::ScreensWorld world(7);
    ASSERT_TRUE(world.settle());
    // The panel is put together by hand, with its own object for each text and for the bar, so
    // every handle that the calls below use must be set first.
    auto* root = world.engine().createObject("Progress");
    auto* ui = root->addComponent<ProgressUI>();
    auto text = [&](const char* name) {
        return world.engine().createObject(name, &root->transform())->addComponent<plat::UIText>()->handle<plat::UIText>();
    };
    ui->CurrLevelNum1 = text("Curr1");
    ui->CurrLevelNum2 = text("Curr2");
    ui->NextLevelNum1 = text("Next1");
    ui->NextLevelNum2 = text("Next2");
    ui->CleardText = text("Cleared");
    ui->CompletedText = text("Completed");
    ui->ProgressBar = world.engine().createObject("Bar", &root->transform())->addComponent<plat::UIImage>()->handle<plat::UIImage>();
    ui->ProgressBarRange = {0.1f, 0.9f};

    // Progress is clamped to 0..1 and then mapped into the bar's range of 0.1 to 0.9: -0.5 gives
    // 0.1, 0.5 gives 0.5 and 3 gives 0.9.
    for (float p : {-0.5f, 0.0f, 0.5f, 1.0f, 3.0f}) {
        ui->SetProgresss(p);
        EXPECT_NEAR(ui->ProgressBar->fillAmount(), 0.1f + 0.8f * std::clamp(p, 0.0f, 1.0f), 1e-6f) << p;
    }

    // The percentage is cut off, not rounded: 0.379 shows as 37, where rounding would give 38.
    world.play().Progress(0.379f);
    ui->RefreshResultUI(false);
    EXPECT_EQ(ui->CurrLevelNum1->text(), "7");
    EXPECT_EQ(ui->CurrLevelNum2->text(), "7");
    EXPECT_EQ(ui->NextLevelNum1->text(), "8");
    EXPECT_EQ(ui->NextLevelNum2->text(), "8");
    EXPECT_FALSE(ui->CleardText->object().activeSelf());
    EXPECT_TRUE(ui->CompletedText->object().activeSelf());
    EXPECT_EQ(ui->CompletedText->text(), "37% completed");

    // The two outcome lines exclude each other, so a cleared result must also hide the percentage
    // shown just before.
    ui->RefreshResultUI(true);
    EXPECT_TRUE(ui->CleardText->object().activeSelf());
    EXPECT_FALSE(ui->CompletedText->object().activeSelf());
    EXPECT_EQ(ui->CleardText->text(), "Level 7 cleared!");
}

} // namespace
} // namespace pipette
