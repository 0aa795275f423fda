#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "framework/ui/UIManager.h"
#include "platform/render/Image.h"
#include "rewards/skinreward/SkinReward.h"
#include "support/PixelChecks.h"
#include "support/RewardScenesWorld.h"

namespace pipette {
namespace {

using test::countNear;
using test::near;

// The skin reward as the player sees it, rendered offscreen on the default phone over level 1;
// PIPETTE_SCREENSHOT_DIR keeps the picture (skin-reward.png).
TEST(SkinRewardRender, ThePopupShowsTheLevelThePersonAndTheTwoWaysOn) {
    test::RewardScenesWorld world{1, test::quickAds(), true};
    ASSERT_TRUE(world.opened) << "no OpenGL ES context for offscreen rendering";
    ASSERT_TRUE(world.settle());
    auto* screen = dynamic_cast<SkinReward*>(world.ui().ShowSkinReward());
    ASSERT_NE(screen, nullptr);
    screen->Setup(7); // Skin07: a red cap, a yellow shirt on teal
    world.seconds(SkinReward::CancelDelay + 0.2);
    plat::Image img = world.shot("skin-reward.png");
    const std::string p = "UIRoot/Popup/SkinReward/Panel";
    const auto at = [&](const std::string& path, glm::ivec2 offset) {
        const glm::ivec2 c = world.centre(path) + offset;
        return img.at(c.x, c.y);
    };
    EXPECT_TRUE(near(at(p, {-280, 0}), 0xFFF9F0)) << glm::to_string(at(p, {-280, 0}));
    EXPECT_GT(countNear(img, world.centre(p + "/LevelText"), 30, 0x3B3355), 500); // "Level 1 Passed!"
    const std::string icon = p + "/Card/Icon";
    EXPECT_GT(countNear(img, world.centre(icon), 150, 0x9EDBD6, 30), 2000) << "the person's teal backdrop";
    EXPECT_GT(countNear(img, world.centre(icon), 150, 0xFFC740, 30), 2000) << "the person's yellow shirt";
    EXPECT_TRUE(near(at(p + "/BtnGet", {-150, 0}), 0x2EC4B6));
    EXPECT_GT(countNear(img, world.centre(p + "/BtnCancel"), 30, 0x8C857B), 200); // "No, thanks"
}

} // namespace
} // namespace pipette
