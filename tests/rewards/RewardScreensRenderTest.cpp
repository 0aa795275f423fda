#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "core/display/GameScreen.h"
#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/render/Image.h"
#include "rewards/bidding/CoinBidding.h"
#include "rewards/reward/CoinReward.h"
#include "rewards/skins/SkinManager.h"
#include "support/PixelChecks.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

using test::countNear;
using test::near;

// The reward screens after a solved level as the player sees them, offscreen on the default
// phone (1080 x 2340). Set PIPETTE_SCREENSHOT_DIR to keep the pictures (reward-progress.png,
// reward-continue.png, bidding-client1.png, bidding-client3.png).
class RewardScreensRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.opened) << "no OpenGL ES context for offscreen rendering";
        ASSERT_TRUE(world.started);
        ASSERT_TRUE(world.settle());
        // As the success sequence leaves things: result state, the game screen away.
        Game::User().LevelNum(kLevel + 1);
        world.play().EnterResultState();
        world.ui().GameScreen->Hide();
        world.seconds(0.5);
    }
    static constexpr int kLevel = 3;
    test::ScreensWorld world{kLevel, true};
};

TEST_F(RewardScreensRenderTest, Shots) {
    Game::User().Points.Value(40);
    world.ui().ShowCoinReward(true);
    world.seconds(0.45);
    world.shot("reward-progress.png");
    world.seconds(2);
    world.shot("bidding-client1.png");
    world.tap("UIRoot/Popup/CoinBidding/Panel/OfferGroup/BtnNextOffer");
    world.seconds(1);
    world.tap("UIRoot/Popup/CoinBidding/Panel/OfferGroup/BtnNextOffer");
    world.seconds(1);
    world.shot("bidding-client3.png");
    world.tap("UIRoot/Popup/CoinBidding/Panel/OfferGroup/BtnAccept");
    world.seconds(0.3);
    world.shot("bidding-sold1.png");
    world.seconds(2);
    world.shot("bidding-sold.png");
    world.tap("UIRoot/Popup/CoinBidding/Panel/SoldGroup/BtnNoThank");
    for (int i = 0; i < 5; ++i) {
        world.seconds(0.2);
        world.shot(("fly" + std::to_string(i) + ".png").c_str());
    }
    world.seconds(0.6);
    world.shot("bidding-progress.png");
}

} // namespace
} // namespace pipette
