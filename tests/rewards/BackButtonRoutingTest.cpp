#include <gtest/gtest.h>

#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UISingletonScreen.h"
#include "platform/input/BackButton.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/sdk/TestAdScreen.h"
#include "rewards/frames/ChallengeScreen.h"
#include "rewards/results/PausedScreen.h"
#include "support/ScreensWorld.h"

// Where a back press goes once the pop-ups above have had their say: during play it pauses,
// on a challenge it skips as "next" does, and under a test ad nothing hears it.
namespace pipette {
namespace {

void pressBack(test::ScreensWorld& w) {
    w.engine().service<plat::BackButton>().press();
    w.frames(2);
}

bool paused() { return UISingletonScreen<PausedScreen>::Instance.get() != nullptr; }

TEST(BackButtonRouting, DuringPlayItPausesAndOnThePauseScreenItResumes) {
    test::ScreensWorld w(5);
    ASSERT_TRUE(w.settle());
    pressBack(w);
    ASSERT_TRUE(paused());
    EXPECT_EQ(w.engine().time().timeScale(), 0.0f);
    pressBack(w);
    EXPECT_FALSE(paused());
    EXPECT_EQ(w.engine().time().timeScale(), 1.0f);
    EXPECT_EQ(w.play().CurrentLevel, 5) << "the level goes on";
}

TEST(BackButtonRouting, OnAChallengeItSkipsTheChallengeAsNextDoes) {
    test::ScreensWorld w(30);
    ASSERT_TRUE(w.waitFor([&] { return w.engine().findComponent<ChallengeScreen>() != nullptr; }, 900));
    pressBack(w);
    EXPECT_FALSE(paused()) << "the challenge took the press, not the game under it";
    ASSERT_TRUE(w.waitFor([&] { return w.play().CurrentLevel == 31; }, 900));
    EXPECT_EQ(Game::User().LevelNum(), 31);
}

TEST(BackButtonRouting, UnderATestAdNothingHearsIt) {
    test::ScreensWorld w(5);
    ASSERT_TRUE(w.settle());
    auto& overlay = w.engine().service<plat::TestAdOverlay>();
    overlay.setAutoViewer(false);
    bool closed = false;
    plat::TestAdOverlay::FullScreen ad;
    ad.network = "AdMob";
    ad.seconds = 30.0;
    ad.onClosed = [&closed] { closed = true; };
    overlay.open(std::move(ad));
    ASSERT_NE(overlay.current(), nullptr);
    pressBack(w);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(closed);
    EXPECT_NE(overlay.current(), nullptr) << "an ad closes only by its own button";
}

} // namespace
} // namespace pipette
