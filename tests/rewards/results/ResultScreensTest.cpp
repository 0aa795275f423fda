/*
 * Runs the end-of-level screens inside a whole game world on level 7 and checks what they show,
 * when their buttons appear and what a tap does to the stored profile. A test opens a screen
 * through the UI manager or from a template, steps frames or seconds by hand, then reads widgets,
 * the play controller, the store or logged progression events. Each test gets its own world, but
 * table-driven loops reuse one, so a case starts from the state the case before it left. World
 * time and game time are separate here: stepping the world goes on while a time scale of 0 holds
 * the game's clock.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/level/Level.h"
#include "core/play/GamePlay.h"
#include "framework/profile/AttrName.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"
#include "rewards/results/FailScreen.h"
#include "rewards/results/PausedScreen.h"
#include "rewards/results/ResultScoreUI.h"
#include "rewards/results/SuccScreen.h"
#include "support/ScreensWorld.h"
#include "support/StandInScreen.h"

namespace pipette {
namespace {

constexpr int kLevel = 7;

// An empty handle counts as hidden, and so does an active object under an inactive parent.
bool shown(const plat::Handle<plat::SceneObject>& o) { return o && o->activeInHierarchy(); }

class ResultScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.started);
        ASSERT_TRUE(world.settle());
    }
    SuccScreen* openSucc() {
        world.ui().ShowSuccScreen();
        world.frames(1);
        return SuccScreen::Instance.get();
    }
    // Nothing in the game opens the failure screen, so the tests place it from its template. On
    // the settings layer it outlives a restart, which shows what its own routines do afterwards.
    FailScreen* openFail(bool isArrive = false) {
        // Loops call this repeatedly, so the previous screen is destroyed first and only one
        // FailScreen sits under Top for paths and checks to find.
        if (fail) world.engine().destroy(&fail->object());
        plat::SceneObject* o = world.place("UI/FailScreen", *world.ui().Top);
        fail = o->getComponent<FailScreen>()->handle<FailScreen>();
        fail->IsArrive = isArrive; // a template switch, read once at start
        world.frames(1);
        return fail.get();
    }
    std::string countdownText() const { return fail->CountdownText->text(); }

    test::ScreensWorld world{kLevel};
    // Turns false once its object is destroyed, so a test can ask whether the screen survived a
    // restart.
    plat::Handle<FailScreen> fail;
};

TEST_F(ResultScreensTest, TheSuccessScreenShowsTheLevelAndOneOfItsEmoji) {
    SuccScreen* s = openSucc();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->LevelText->text(), "Level 7");
    ASSERT_EQ(s->EmojiSprites.size(), 5u);
    // Any of the five sprites passes, so the test does not depend on which one is picked.
    EXPECT_NE(std::find(s->EmojiSprites.begin(), s->EmojiSprites.end(), s->Emoji->sprite()), s->EmojiSprites.end());
}

// A solved level no longer leads to the success screen: its sequence ends in the coin reward
// screen (a stand-in here), which goes on through NextLevel.
TEST_F(ResultScreensTest, ASolvedLevelStoresTheNextLevelOnceAndOpensTheCoinRewardNotTheSuccessScreen) {
    world.ui().CoinRewardAPrefab = test::standInScreen("CoinRewardA");
    world.play().GameSuccess();
    world.play().GameSuccess(); // already in the result state: ignored
    ASSERT_TRUE(world.waitFor([this] { return !world.play().IsSuccessRunning(); }));
    // 7 becomes 8. Had the second GameSuccess counted as well, this would read 9.
    EXPECT_EQ(world.store().getInt(AttrName::LevelNum), kLevel + 1);
    EXPECT_FALSE(SuccScreen::Instance);
    ASSERT_EQ(world.ui().Popup->transform().childCount(), 1);
    EXPECT_EQ(world.ui().Popup->transform().child(0)->object().name(), "CoinRewardA");

    world.play().NextLevel();
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(world.play().CurrentLevel, kLevel + 1);
    // Still 8: moving on loads the level already stored and does not advance the number again.
    EXPECT_EQ(world.store().getInt(AttrName::LevelNum), kLevel + 1);
}

TEST_F(ResultScreensTest, TryAgainReplaysTheSolvedLevelAndNextGoesOn) {
    struct Case {
        const char* button;
        int levelChange; // from the level just solved
    };
    // The cases run on in one world: try again replays 7, the first continue button goes from 7 to
    // 8, the second from 8 to 9.
    const Case cases[] = {{"Panel/BtnTryAgain", 0}, {"Panel/BtnContinue1", 1}, {"BtnContinue2", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const int solved = world.play().CurrentLevel;
        // The store is already one ahead when the screen opens, so try again has to take that step
        // back while the continue buttons leave it alone.
        Game::User().LevelNum(solved + 1); // as the success sequence leaves it
        ASSERT_NE(openSucc(), nullptr);
        world.tap(std::string("UIRoot/Popup/SuccScreen/") + c.button);
        EXPECT_EQ(world.store().getInt(AttrName::LevelNum), solved + c.levelChange);
        ASSERT_TRUE(world.settle());
        EXPECT_EQ(world.play().CurrentLevel, solved + c.levelChange);
        EXPECT_FALSE(SuccScreen::Instance); // entering play cleared it
    }
}

TEST_F(ResultScreensTest, ThePausedScreenFreezesGameTimeAndATapAnywhereClosesIt) {
    // Worked out before the overlay opens, because the point has to be one where a finger reaches
    // the paint region itself.
    auto region = AutoplayBot::TapPoint(world.engine(), *world.play().Level->paintFloors.at(0));
    ASSERT_TRUE(region);
    world.ui().ShowPausedScreen();
    world.frames(1);
    const double frozen = world.engine().time().time();
    world.seconds(2.0);
    // Exact equality is intended: two seconds of frames must add nothing at all to the game clock.
    EXPECT_EQ(world.engine().time().time(), frozen);

    // The tap lands on a paint region, but the overlay takes it: the puzzle never sees it.
    world.tapAt(*region);
    EXPECT_FALSE(PausedScreen::Instance);
    EXPECT_EQ(world.engine().time().timeScale(), 1.0f);
    world.seconds(0.5);
    EXPECT_GT(world.engine().time().time(), frozen);
    // The half second above also gives a tap that had leaked through time to fill the dropper.
    EXPECT_TRUE(world.play().Dropper->IsEmpty());
}

TEST_F(ResultScreensTest, TheReviveCountdownOffersNoThanksAfterTwoSecondsAndRestartAfterFive) {
    FailScreen* f = openFail();
    f->Show(true);
    EXPECT_TRUE(shown(f->BtnRevive) && shown(f->NodeCountdown));
    EXPECT_FALSE(shown(f->BtnRestart) || shown(f->BtnNoThanks));
    EXPECT_EQ(countdownText(), "5");
    EXPECT_FLOAT_EQ(f->CountdownProgress->fillAmount(), 1.0f);

    world.seconds(1.9);
    EXPECT_FALSE(shown(f->BtnNoThanks));
    EXPECT_EQ(countdownText(), "4");
    // After 1.9 of 5 seconds, 3.1 / 5 = 0.62 is left. The text rounds the seconds left up, so 3.1
    // reads "4" and, 0.2 s later, 2.9 reads "3".
    EXPECT_NEAR(f->CountdownProgress->fillAmount(), 0.62f, 0.01f);
    world.seconds(0.2);
    EXPECT_TRUE(shown(f->BtnNoThanks));
    EXPECT_EQ(countdownText(), "3");

    const int resets = world.play().ResetCount;
    // Brings the total to 5.1 s, just past the end of the countdown.
    world.seconds(3.0);
    EXPECT_TRUE(shown(f->BtnRestart));
    EXPECT_FALSE(shown(f->NodeCountdown) || shown(f->BtnRevive) || shown(f->BtnNoThanks));
    // Only the button restarts.
    EXPECT_FALSE(world.play().IsResetting());
    EXPECT_EQ(world.play().ResetCount, resets);
}

TEST_F(ResultScreensTest, TheCountdownHoldsWhileGameTimeIsFrozen) {
    FailScreen* f = openFail();
    f->Show(true);
    world.seconds(1.0);
    world.engine().time().setTimeScale(0.0f);
    // Twice the countdown's length, so a countdown on real time would have run out here.
    world.seconds(10.0);
    EXPECT_EQ(countdownText(), "4");
    EXPECT_FALSE(shown(f->BtnNoThanks) || shown(f->BtnRestart));
    world.engine().time().setTimeScale(1.0f);
    // 1.0 s before the freeze plus 4.2 s now makes 5.2 s of game time, enough to finish.
    world.seconds(4.2);
    EXPECT_TRUE(shown(f->BtnRestart));
}

TEST_F(ResultScreensTest, NoThanksStopsTheCountdownAndRestartsWithScoreZero) {
    FailScreen* f = openFail();
    f->Show(true);
    // Past the two-second mark, so the button is there to be tapped.
    world.seconds(2.5);
    // A score other than zero makes the reset to 0 visible.
    world.play().Score(12);
    world.tap("UIRoot/Top/FailScreen/Panel/BtnNoThanks");
    EXPECT_EQ(world.play().Score(), 0);
    EXPECT_EQ(world.progressionEvents({"Continue_get", "no", "7"}), 1);
    ASSERT_TRUE(world.settle());
    world.seconds(4.0); // past the end of the countdown that was stopped
    // The screen must have outlived the restart, or the two checks below would pass merely because
    // there is nothing to show.
    ASSERT_TRUE(fail);
    EXPECT_FALSE(shown(f->BtnRestart));
    EXPECT_FALSE(shown(f->BtnNoThanks));
}

TEST_F(ResultScreensTest, TheScoreBlockShowsOnlyInTheArrivedRestartLayout) {
    struct Case {
        bool isArrive, canRevive;
        bool score, progress;
    };
    // Progress depends on isArrive alone, while the score also needs canRevive to be false.
    const Case cases[] = {
        {false, false, false, true}, {false, true, false, true}, {true, false, true, false}, {true, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arrive " << c.isArrive << " revive " << c.canRevive);
        // A new screen for each case, since changing IsArrive on a started one would have no
        // effect.
        FailScreen* f = openFail(c.isArrive);
        EXPECT_EQ(shown(f->ArriveUI), c.isArrive);
        EXPECT_EQ(shown(f->NoArriveUI), !c.isArrive);
        f->Show(c.canRevive);
        EXPECT_EQ(shown(f->NodeScore), c.score);
        EXPECT_EQ(shown(f->NodeProgress), c.progress);
        EXPECT_EQ(shown(f->BtnRestart), !c.canRevive);
    }
}

TEST_F(ResultScreensTest, ANewRecordHidesTheBestScoreAndShowsTheBadge) {
    for (bool record : {false, true}) {
        SCOPED_TRACE(record ? "new record" : "no record");
        world.play().Score(42);
        Game::User().BestScore.Value(40);
        // 42 beats 40 in both rounds, so the badge must follow this flag and not a comparison of
        // the two scores.
        world.play().IsNewRecord = record;
        FailScreen* f = openFail(true);
        ResultScoreUI* block = f->ResultScoreUi.at(0).get();
        ASSERT_TRUE(block && block->ScoreText && block->BestScoreText && block->NewRecord);
        EXPECT_EQ(block->ScoreText->text(), "42");
        EXPECT_EQ(block->BestScoreText->text(), "Best score: 40");
        // Reads the label's own switch, whatever state its parents are in.
        EXPECT_EQ(block->BestScoreText->object().activeSelf(), !record);
        EXPECT_EQ(shown(block->NewRecord), record);
    }
}

TEST_F(ResultScreensTest, TheReviveRoutinesActAfterATenthOfARealSecond) {
    FailScreen* f = openFail();
    world.engine().time().setTimeScale(0.0f); // real time, so a frozen game does not hold them
    f->startRoutine(f->DoReviveDelay());
    // Checks at 0.05 s and 0.15 s bracket the tenth of a second: nothing yet, then exactly one
    // event.
    world.seconds(0.05);
    EXPECT_EQ(world.progressionEvents({"ContinueGet_page", "life_video", "7"}), 0);
    world.seconds(0.1);
    EXPECT_EQ(world.progressionEvents({"ContinueGet_page", "life_video", "7"}), 1);
    EXPECT_TRUE(world.play().IsGameState());
    EXPECT_FALSE(world.play().IsResetting()); // resumed, not reset

    world.engine().time().setTimeScale(1.0f);
    world.play().Score(9);
    // Keeps hold of the current level object; the handle going empty at the end proves that level
    // was destroyed and not reused.
    const plat::Handle<Level> before = world.play().Level;
    f->startRoutine(f->DoReviveFailDelay());
    world.seconds(0.05);
    EXPECT_EQ(world.play().Score(), 9);
    world.seconds(0.1);
    EXPECT_EQ(world.play().Score(), 0);
    ASSERT_TRUE(world.settle());
    EXPECT_FALSE(before); // the level was loaded anew
}

} // namespace
} // namespace pipette
