/*
 * Checks the layout of the coin reward and coin bidding templates by measuring labels and
 * rectangles, without taking a picture. The fixture settles a level 3 world, moves it on to the
 * rewards and then sets the window size from the test parameter. Each test places a template under
 * the popup layer, overwrites its labels with long texts and reports the labels that overflow,
 * then compares the panel with the window and the coin counter.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/ui/UIManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "rewards/bidding/CoinBidding.h"
#include "rewards/hall/CoinUI.h"
#include "rewards/reward/CoinReward.h"
#include "rewards/reward/RewardProgress.h"
#include "support/RewardScreens.h"
#include "support/ScreensWorld.h"
#include "support/TextFit.h"

namespace pipette {
namespace {

// The reward screens on the smallest window we ship for (405 x 720) and on the default phone
// (1080 x 2340): every label fits its box with the longest text it can show, and each panel
// stays on screen below the coin counter.
class RewardScreensFitTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.started);
        ASSERT_TRUE(world.settle());
        test::enterRewards(world);
        world.engine().service<plat::Screen>().setSize(GetParam().x, GetParam().y);
    }
    plat::SceneObject& place(const char* path) {
        plat::SceneObject* o = world.place(path, *world.ui().Popup);
        world.frames(1);
        return *o;
    }
    void expectFits(const plat::UIText& label) {
        const std::string problem = test::textOverflow(label);
        EXPECT_TRUE(problem.empty()) << problem;
    }
    // The y axis of these rectangles points up, so min.y is a lower edge: the panel's top has to
    // stay at or below the counter's bottom. The other three sides are held against the window.
    void expectOnScreen(const plat::SceneObject& screen) {
        const plat::ScreenRect panel = screen.transform().find("Panel")->object().getComponent<plat::UIRect>()->screenRect();
        const plat::ScreenRect counter = world.ui().CoinUi->object().getComponent<plat::UIRect>()->screenRect();
        EXPECT_GE(panel.min.x, 0.0f);
        EXPECT_GE(panel.min.y, 0.0f);
        EXPECT_LE(panel.max.x, static_cast<float>(GetParam().x));
        EXPECT_LE(panel.max.y, counter.min.y) << "the panel runs under the coin counter";
    }
    test::ScreensWorld world{3};
};

TEST_P(RewardScreensFitTest, TheCoinRewardLayoutsFitTheirTexts) {
    for (const char* path : {"UI/CoinRewardA", "UI/CoinRewardB"}) {
        SCOPED_TRACE(path);
        plat::SceneObject& screen = place(path);
        CoinReward& r = *screen.getComponent<CoinReward>();
        r.LevelText->setText("Level 999");
        // The progress label is optional in a coin reward layout, so it is filled in only where
        // the template has one.
        if (r.ProgressText) r.ProgressText->setText("100%");
        for (const std::string& problem : test::overflowingTexts(screen)) ADD_FAILURE() << problem;
        expectOnScreen(screen);
        world.engine().destroy(&screen);
    }
}

TEST_P(RewardScreensFitTest, TheBiddingFitsEveryCommentRatingAndAmount) {
    plat::SceneObject& screen = place("UI/CoinBidding");
    CoinBidding& b = *screen.getComponent<CoinBidding>();
    b.CoinText->setText("450");
    b.SoldCoinText->setText("+550");
    b.RewardProgress->ProgressText->setText("100%");
    for (const std::string& problem : test::overflowingTexts(screen)) ADD_FAILURE() << problem;
    for (const auto* pool : {&b.BadWords, &b.AverageWords, &b.GoodWords}) {
        // An empty pool would let the loop below pass without checking a single comment.
        EXPECT_FALSE(pool->empty());
        for (const std::string& word : *pool) {
            b.WordText->setText(word);
            expectFits(*b.WordText);
        }
    }
    expectOnScreen(screen);
}

// Names each window by its size, such as 405x720; test names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Windows, RewardScreensFitTest, ::testing::Values(glm::ivec2(405, 720), glm::ivec2(1080, 2340)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

} // namespace
} // namespace pipette
