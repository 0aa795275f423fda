#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/PlatformClasses.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIClipRect.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "support/RenderFixture.h" // near()

using namespace plat;
using pipette::test::near;

namespace {

// A window wider than the phone's shape: the game's 90 x 160 screen sits in the middle with black
// bars 15 pixels wide on both sides, 8 UI units a pixel. A 320 x 320 clip in the middle of the
// screen (pixels 25..65 across, 60..100 up) holds a red strip 640 units (80 pixels) wide; the
// strip shows only inside the clip, which follows the screen into its letterbox.
TEST(UIClipPaintTest, AClipCutsWhatLiesUnderItToItsRectangleInsideTheLetterbox) {
    // A window (not an offscreen surface, which is always the screen's exact shape) on the
    // offscreen video driver, so no display server is needed.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DisplayOptions o;
    o.width = 120;
    o.height = 160;
    o.vsync = false;
    auto display = Display::open(o);
    ::unsetenv("SDL_VIDEODRIVER");
    ASSERT_NE(display, nullptr) << "no OpenGL ES context for offscreen rendering";
    ASSERT_EQ(display->window().screenRect().x, 15);
    registerPlatformClasses();
    auto engine = std::make_unique<Engine>();
    engine->time().setClock(std::make_shared<ManualClock>());
    engine->setFrameStep(1.0 / 60.0);
    engine->service<RenderSystem>(); // the renderer hooks itself on the frame when first asked for

    SceneObject* canvas = engine->createObject("Canvas");
    canvas->addComponent<UICanvas>();
    SceneObject* window = engine->createObject("Window", &canvas->transform());
    window->addComponent<UIRect>()->setSizeDelta({320, 320});
    window->addComponent<UIClipRect>();
    SceneObject* strip = engine->createObject("Strip", &window->transform());
    auto* rect = strip->addComponent<UIRect>();
    rect->setSizeDelta({640, 160});
    strip->addComponent<UIImage>()->setColor({1, 0, 0, 1});

    engine->runFrame();
    Image shot = display->readPixels();
    ASSERT_EQ(shot.width(), 90);
    const glm::vec4 red{1, 0, 0, 1}, black{0, 0, 0, 1};
    EXPECT_TRUE(near(shot.at(26, 80), red));
    EXPECT_TRUE(near(shot.at(64, 80), red));
    EXPECT_TRUE(near(shot.at(23, 80), black)) << "the strip goes on to pixel 5 but the clip ends at 25";
    EXPECT_TRUE(near(shot.at(67, 80), black));
    int inked = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) inked += shot.at(x, y).r > 128 ? 1 : 0;
    EXPECT_EQ(inked, 40 * 20);

    // Slid beyond the clip the strip is gone; with the clip off it shows whole.
    rect->setAnchoredPosition({800, 0});
    engine->runFrame();
    EXPECT_TRUE(near(display->readPixels().at(60, 80), black));
    rect->setAnchoredPosition({0, 0});
    window->getComponent<UIClipRect>()->setEnabled(false);
    engine->runFrame();
    shot = display->readPixels();
    EXPECT_TRUE(near(shot.at(10, 80), red));
    EXPECT_TRUE(near(shot.at(80, 80), red));
    engine.reset();
}

} // namespace
