#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "platform/render/Image.h"
#include "support/AdsTestWorld.h"
#include "support/PixelChecks.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

using test::near;

// The skip button in the bottom bar on level 3, rendered offscreen once its video has loaded: a
// teal round button with a white fast-forward glyph and a white video badge, between the skin
// and the reset buttons. Set PIPETTE_SCREENSHOT_DIR to keep skip-button.png.
TEST(SkipButtonRender, FromLevelThreeWithAVideoReadyTheBottomBarShowsTheSkipButton) {
    test::ScreensWorld w(3, true, test::AdsTestWorld::videoNetAlone());
    ASSERT_TRUE(w.opened) << "no OpenGL ES context for offscreen rendering";
    ASSERT_TRUE(w.settle());
    const std::string button = "UIRoot/GameScreen/BottomBar/SkipButton/Button";
    const glm::ivec2 slot = w.centre("UIRoot/GameScreen/BottomBar/SkipButton");
    EXPECT_LT(test::countNear(w.shot("skip-none.png"), slot, 70, 0x2EC4B6, 16), 50) << "hidden at level start";
    w.seconds(3);
    ASSERT_TRUE(w.find(button)->activeSelf());
    const plat::Image img = w.shot("skip-button.png");
    EXPECT_TRUE(near(img.at(slot.x - 60, slot.y), 0x2EC4B6)) << glm::to_string(img.at(slot.x - 60, slot.y));
    EXPECT_GT(test::countNear(img, slot, 70, 0x2EC4B6, 16), 8000);
    EXPECT_GT(test::countNear(img, slot, 40, 0xFFFFFF, 20), 400) << "the glyph";
    const glm::ivec2 badge = w.centre(button + "/VideoBadge");
    EXPECT_TRUE(near(img.at(badge.x - 26, badge.y), 0xFFFFFF, 16)) << glm::to_string(img.at(badge.x - 26, badge.y));
    EXPECT_GT(test::countNear(img, badge, 20, 0xFF7A59, 30), 40) << "the camera glyph";
}

} // namespace
} // namespace pipette
