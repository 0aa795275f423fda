#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "platform/render/Image.h"
#include "support/AdsTestWorld.h"
#include "support/PixelChecks.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

using test::near;

// The skip button in the bottom bar, rendered offscreen, once its video has loaded: a teal
// round button with a white fast-forward glyph and a white video badge, between the skin and
// the reset buttons. On level 2 the slot stays empty. Set PIPETTE_SCREENSHOT_DIR to keep
// skip-level2.png and skip-level3.png.
TEST(SkipButtonRender, FromLevelThreeWithAVideoReadyTheBottomBarShowsTheSkipButton) {
    for (const int level : {2, 3}) {
        SCOPED_TRACE(level);
        test::ScreensWorld w(level, true, test::AdsTestWorld::videoNetAlone());
        ASSERT_TRUE(w.opened) << "no OpenGL ES context for offscreen rendering";
        ASSERT_TRUE(w.settle());
        w.seconds(3);
        const std::string button = "UIRoot/GameScreen/BottomBar/SkipButton/Button";
        const glm::ivec2 slot = w.centre("UIRoot/GameScreen/BottomBar/SkipButton");
        const plat::Image img = w.shot(level == 2 ? "skip-level2.png" : "skip-level3.png");
        const glm::u8vec4 rim = img.at(slot.x - 60, slot.y);
        const int teal = test::countNear(img, slot, 70, 0x2EC4B6, 16);
        if (level == 2) {
            EXPECT_FALSE(w.find(button)->activeSelf());
            EXPECT_LT(teal, 50);
            continue;
        }
        ASSERT_TRUE(w.find(button)->activeSelf());
        EXPECT_TRUE(near(rim, 0x2EC4B6)) << glm::to_string(rim);
        EXPECT_GT(teal, 8000);
        EXPECT_GT(test::countNear(img, slot, 40, 0xFFFFFF, 20), 400) << "the glyph";
        const glm::ivec2 badge = w.centre(button + "/VideoBadge");
        EXPECT_TRUE(near(img.at(badge.x - 26, badge.y), 0xFFFFFF, 16)) << glm::to_string(img.at(badge.x - 26, badge.y));
        EXPECT_GT(test::countNear(img, badge, 20, 0xFF7A59, 30), 40) << "the camera glyph";
    }
}

} // namespace
} // namespace pipette
