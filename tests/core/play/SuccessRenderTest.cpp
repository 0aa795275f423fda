#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/widgets/UIRect.h"
#include "support/AdsTestWorld.h"
#include "support/PixelChecks.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

using test::countNear;
using test::near;

// Pixels of the picture that pass `test`, every second row and column, times four.
template <class Fn>
int countWhere(const plat::Image& img, Fn test) {
    int n = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) n += test(img.at(x, y)) ? 4 : 0;
    return n;
}
bool ballRed(glm::u8vec4 p) { return p.r > 200 && p.g < 110 && p.b < 110; }
// The sparks' warm yellow, bright and well away from the table's wood.
bool spark(glm::u8vec4 p) { return p.r > 235 && p.g > 190 && p.b < 215 && p.r - p.b > 40; }

// The success sequence on level 1, the red ball, rendered offscreen: 2.3 s after the solving
// drop the game screen has gone, the camera has come down to the picture (the painted ball
// fills much more of the screen, the wall behind the table shows at the top) and the sparks
// are flying. Set PIPETTE_SCREENSHOT_DIR to keep success-playing.png and success-close-up.png.
TEST(SuccessRender, TheCameraComesDownToThePictureAndTheSparksFly) {
    test::ScreensWorld w(1, true);
    ASSERT_TRUE(w.opened) << "no OpenGL ES context for offscreen rendering";
    ASSERT_TRUE(w.settle());
    w.tapRegion(0); // the well
    ASSERT_TRUE(w.settle());
    const glm::ivec2 goal = w.centre("UIRoot/GameScreen/TopBar/SafeArea/Goal");
    const glm::ivec2 reset = w.centre("UIRoot/GameScreen/BottomBar/BtnReset");
    const glm::ivec2 wall{200, 1940};
    const plat::Image playing = w.shot("success-playing.png");
    w.tapRegion(1); // red into the ball: solved
    ASSERT_TRUE(w.waitFor([&] { return w.play().IsSuccessRunning(); }, 120));
    w.seconds(2.3);
    const plat::Image closeUp = w.shot("success-close-up.png");

    EXPECT_LT(countWhere(playing, ballRed), 15000);
    EXPECT_GT(countWhere(closeUp, ballRed), 30000); // the camera fits the width, so the tall phone sees it smaller
    EXPECT_LT(countWhere(playing, spark), 6000) << "the coin counter's coin";
    EXPECT_GT(countWhere(closeUp, spark), 20000);
    EXPECT_FALSE(near(playing.at(wall.x, wall.y), 0xD4CCC2));
    EXPECT_TRUE(near(closeUp.at(wall.x, wall.y), 0xD4CCC2)) << glm::to_string(closeUp.at(wall.x, wall.y));
    // The bars have left, the goal card with the top one.
    EXPECT_TRUE(near(playing.at(reset.x, reset.y + 50), 0xFF7A59));
    EXPECT_FALSE(near(closeUp.at(reset.x, reset.y + 50), 0xFF7A59));
    auto whiteCard = [&goal](const plat::Image& img) {
        int n = 0;
        for (int y = goal.y - 100; y < img.height(); ++y)
            for (int x = 0; x < goal.x + 120; ++x) n += test::brightness(img.at(x, y)) > 720 ? 1 : 0;
        return n;
    };
    EXPECT_GT(whiteCard(playing), 3000);
    EXPECT_EQ(whiteCard(closeUp), 0);
}

} // namespace
} // namespace pipette
