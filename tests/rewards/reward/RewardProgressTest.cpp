/*
 * Tests the points bar by itself: how far one Show moves the stored points, where the bar and its
 * text end, and when the callback arrives. The bar is taken from a bidding screen placed on the
 * Top layer of a level 12 world, where each Show adds 15 points. Timing is measured in frame
 * numbers, from the frame the bar is first seen full to its target to the frame the callback
 * records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"
#include "rewards/bidding/CoinBidding.h"
#include "rewards/reward/RewardProgress.h"
#include "support/RewardScreens.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

// The bidding screen's points bar on its own, as the claim starts it.
class RewardProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.started);
        ASSERT_TRUE(world.settle());
        test::enterRewards(world);
        // On the settings layer the bidding screen is only a holder for its bar.
        CoinBidding* bidding = world.place("UI/CoinBidding", *world.ui().Top)->getComponent<CoinBidding>();
        world.frames(1);
        // A plain pointer into the placed screen, usable only while that screen exists.
        progress = bidding->RewardProgress.get();
        ASSERT_NE(progress, nullptr);
        progress->object().setActive(true);
    }
    // Steps the world until the first bar's fill equals expectedFill and returns that frame's
    // number, or -1 after 120 frames. Set expectedFill first. The comparison is exact, so it must
    // be the very float the bar ends on.
    int barEndFrame() {
        for (int f = 0; f < 120; ++f) {
            if (progress->ProgressBars.at(0)->fillAmount() == expectedFill) return world.engine().time().frameCount();
            world.frames(1);
        }
        return -1;
    }
    test::ScreensWorld world{12}; // increase 15
    RewardProgress* progress = nullptr;
    float expectedFill = 0.0f;
};

TEST_F(RewardProgressTest, CallsBackOnceFourTenthsOfASecondAfterItsBarWithDelayPointThree) {
    struct Case {
        int points;
        bool full;
    };
    // From 20 the points go to 35 and the fill to 0.35. From 85 they reach 100, so the bar fills
    // to 1.0, the stored points restart at 0 and the callback gets true.
    for (const Case c : {Case{20, false}, Case{85, true}}) {
        SCOPED_TRACE(c.points);
        Game::User().Points.Value(c.points);
        std::vector<std::pair<int, bool>> calls;
        progress->Show([&](bool full) { calls.push_back({world.engine().time().frameCount(), full}); }, 0.3f);
        // Checked before any frame runs: the points are stored by Show itself, not when the bar
        // ends.
        EXPECT_EQ(Game::User().Points.Value(), c.full ? 0 : c.points + 15);
        expectedFill = c.full ? 1.0f : (c.points + 15) / 100.0f;
        const int barEnd = barEndFrame();
        ASSERT_GE(barEnd, 0);
        EXPECT_EQ(progress->ProgressText->text(), std::to_string(c.full ? 100 : c.points + 15) + "%");
        // Longer than the expected wait, so a second call would be caught too. The callback writes
        // to the local calls vector by reference, so it has to run before this round ends.
        world.seconds(1.0);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].second, c.full);
        // 0.4 s at 60 frames a second is 24 frames, of which the delay passed to Show accounts for
        // 18; one frame either way is accepted.
        EXPECT_NEAR(calls[0].first - barEnd, 0.4 * 60, 1.0); // frames
    }
}

TEST_F(RewardProgressTest, WithoutACallbackItStillAdvancesThePoints) {
    Game::User().Points.Value(10);
    // An empty callback is allowed: 10 + 15 still gives 25 in both the profile and the text.
    progress->Show(nullptr, 0.3f);
    world.seconds(1.0);
    EXPECT_EQ(Game::User().Points.Value(), 25);
    EXPECT_EQ(progress->ProgressText->text(), "25%");
}

} // namespace
} // namespace pipette
