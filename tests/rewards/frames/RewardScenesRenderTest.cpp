#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "framework/ui/UIManager.h"
#include "platform/render/Image.h"
#include "rewards/frames/FrameScreen.h"
#include "rewards/frames/GiftBoxScreen.h"
#include "support/PixelChecks.h"
#include "support/RewardScenesWorld.h"

namespace pipette {
namespace {

using test::brightness;
using test::countNear;
using test::near;
using test::RewardScenesWorld;

// The reward scenes and the challenge pop-up as the player sees them, rendered offscreen on the
// default phone (1080 x 2340) over level 1's finished ball. Set PIPETTE_SCREENSHOT_DIR to keep
// the pictures (frame.png, frame-get.png, gift.png, gift-open.png, challenge.png).
class RewardScenesRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.opened) << "no OpenGL ES context for offscreen rendering";
        ASSERT_TRUE(world.started);
        ASSERT_TRUE(world.settle());
    }
    // Rendering every frame of the networks' warm-up would take long; a first press on the
    // video button, too early to be served, has the network load a video for that placement
    // at once (as a player's first press may).
    void askTooEarly(const std::string& button) {
        world.tap(button);
        RewardSceneScreen* screen = world.engine().findComponent<RewardSceneScreen>();
        ASSERT_TRUE(world.waitFor([&] { return !screen->AskingVideo(); }));
        ASSERT_FALSE(screen->Granted());
    }
    glm::u8vec4 at(const plat::Image& img, const std::string& path, glm::ivec2 offset = {0, 0}) {
        const glm::ivec2 p = world.centre(path) + offset;
        return img.at(p.x, p.y);
    }
    RewardScenesWorld world{1, test::quickAds(), true};
};

constexpr unsigned kBallRed = 0xEC504E;
constexpr unsigned kCream = 0xEFE6D8; // frame 2's backing, lit
constexpr unsigned kTeal = 0x2EC4B6;
constexpr unsigned kGold = 0xFFC23C;
constexpr unsigned kInk = 0x3B3355;

TEST_F(RewardScenesRenderTest, TheFrameSceneShowsTheNewFrameAroundThePaintingOverTheMainUI) {
    world.solved();
    world.ui().ShowUIRate(); // a pop-up of the main scene, left under the frame scene
    ASSERT_NE(world.openFrame(), nullptr);
    askTooEarly("FrameUI/FrameScreen/Content/BtnCet");
    world.seconds(2.1); // no-thanks is up
    plat::Image img = world.shot("frame.png");
    const std::string c = "FrameUI/FrameScreen/Content/";
    // The showcase: the painting's ball in the middle, frame 2's cream around it, the backdrop
    // beyond the frame's edge.
    EXPECT_TRUE(near(at(img, c + "Showcase"), kBallRed, 30)) << glm::to_string(at(img, c + "Showcase"));
    EXPECT_TRUE(near(at(img, c + "Showcase", {-250, 0}), kCream, 20)) << glm::to_string(at(img, c + "Showcase", {-250, 0}));
    EXPECT_LT(brightness(at(img, c + "Showcase", {0, 470})), 200);
    // Where the pop-up's cream panel would show, the scene's backdrop is drawn instead.
    EXPECT_LT(brightness(at(img, "UIRoot/Popup/UIRate/Panel", {-400, -300})), 250);
    EXPECT_GT(countNear(img, world.centre(c + "Title"), 40, 0xFFFFFF, 30), 400); // "A new frame!"
    EXPECT_TRUE(near(at(img, c + "BtnCet", {-150, 0}), kTeal)) << glm::to_string(at(img, c + "BtnCet", {-150, 0}));
    EXPECT_GT(countNear(img, world.centre(c + "BtnNothank"), 30, 0x8C857B), 200); // "No thanks", after 2 s

    world.tap(c + "BtnCet");
    ASSERT_TRUE(world.adShown());
    FrameScreen* screen = world.engine().findComponent<FrameScreen>();
    ASSERT_TRUE(world.waitFor([&] { return screen->Granted(); }));
    ASSERT_TRUE(world.adsGone());
    world.seconds(0.8); // into "Get": game time stood still while the video was up
    img = world.shot("frame-get.png");
    EXPECT_GT(countNear(img, world.centre(c + "Got"), 40, kGold, 30), 300); // "It's yours!"
    EXPECT_EQ(countNear(img, world.centre(c + "BtnCet"), 40, kTeal, 20), 0);  // the offer is gone
    EXPECT_TRUE(near(at(img, c + "Showcase"), kBallRed, 30));
}

TEST_F(RewardScenesRenderTest, TheGiftBoxShowsItsCoinsAndOpensToSendThemUp) {
    world.solved();
    GiftBoxScreen* gift = world.openGift();
    ASSERT_NE(gift, nullptr);
    askTooEarly("GiftUI/GiftBoxScreen/Content/BtnCet");
    world.seconds(2.1);
    plat::Image img = world.shot("gift.png");
    const std::string c = "GiftUI/GiftBoxScreen/Content/";
    const glm::ivec2 lid{-100, 60}; // the lid's left half, over the top of the box
    EXPECT_TRUE(near(at(img, c + "Box", {-100, -100}), 0xFF7A59)) << glm::to_string(at(img, c + "Box", {-100, -100}));
    EXPECT_TRUE(near(at(img, c + "Box", {0, -100}), kGold)) << glm::to_string(at(img, c + "Box", {0, -100})); // the ribbon
    EXPECT_TRUE(near(at(img, c + "Box", lid), 0xFF9473, 16)) << glm::to_string(at(img, c + "Box", lid));
    EXPECT_TRUE(near(at(img, c + "CoinIconRoot", {-90, 0}), kGold)) << glm::to_string(at(img, c + "CoinIconRoot", {-90, 0}));
    EXPECT_GT(countNear(img, world.centre(c + "CoinIconRoot/CoinText"), 45, kInk), 400); // "+100"
    EXPECT_TRUE(near(at(img, c + "BtnCet", {-150, 0}), kTeal));

    world.tap(c + "BtnCet");
    ASSERT_TRUE(world.adShown());
    ASSERT_TRUE(world.waitFor([&] { return gift->Granted(); }));
    ASSERT_TRUE(world.adsGone()); // game time stands still while the video is up
    world.seconds(0.9 + 0.59 + 0.5); // half way through the coins' flight
    img = world.shot("gift-open.png");
    EXPECT_FALSE(near(at(img, c + "Box", lid), 0xFF9473, 30)) << "the lid is off";
    EXPECT_TRUE(near(at(img, c + "Box", {-100, -100}), 0xFF7A59));
    EXPECT_GT(brightness(at(img, c + "CoinsUI", {-100, 0})), 700); // the counter's pill
    EXPECT_EQ(countNear(img, world.centre(c + "BtnCet"), 40, kTeal, 20), 0);
    // The coins on their way up, between the box and the counter.
    const glm::ivec2 box = world.centre(c + "Box"), counter = world.centre(c + "CoinsUI");
    EXPECT_GT(countNear(img, (box + counter) / 2, (counter.y - box.y) / 2 - 20, kGold, 30), 3000);
}

TEST_F(RewardScenesRenderTest, TheChallengePopupShowsTheGoalAndItsTwoWaysOn) {
    world.ui().ShowChallengeScreen();
    world.seconds(0.5);
    plat::Image img = world.shot("challenge.png");
    const std::string p = "UIRoot/Popup/ChallengeScreen/Panel";
    EXPECT_TRUE(near(at(img, p, {-280, 0}), 0xFFF9F0)) << glm::to_string(at(img, p, {-280, 0}));
    EXPECT_TRUE(near(at(img, p + "/Badge", {-50, 0}), 0xFF7A59));
    EXPECT_GT(countNear(img, world.centre(p + "/Title"), 30, kInk), 500); // "Challenge level!"
    // The goal picture on its card: level 1's ball, captured as the level came in.
    EXPECT_TRUE(near(at(img, p + "/Card"), kBallRed, 30)) << glm::to_string(at(img, p + "/Card"));
    EXPECT_TRUE(near(at(img, p + "/BtnPaint", {-150, 0}), kTeal));
    EXPECT_GT(countNear(img, world.centre(p + "/BtnNext"), 30, 0x8C857B), 200); // "Next level"
}

} // namespace
} // namespace pipette
