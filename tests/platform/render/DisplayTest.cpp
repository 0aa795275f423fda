/*
 * Opens offscreen displays and checks their size, their lifetime and the images they write. A
 * display owns the GL context and registers itself as current, so each test must let go of its
 * display before another can open. Image files are read back to compare pixels.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/render/Display.h"
#include "platform/render/gl/GlContext.h"
#include "support/TempFolder.h"

using namespace plat;

namespace {

TEST(DisplayTest, OffscreenSurfaceHasExactlyTheAskedSize) {
    DisplayOptions o;
    o.offscreen = true;
    o.width = 720;
    o.height = 1280;
    auto d = Display::open(o);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Display::current(), d.get());
    EXPECT_TRUE(GlContext::alive());
    EXPECT_EQ(d->screenSize(), glm::ivec2(720, 1280));
    // Window rows grow down, screen points up.
    EXPECT_EQ(d->window().windowToScreen({10, 20}), glm::vec2(10, 1260));
    EXPECT_TRUE(d->pollEvents().empty());
    LogCapture log;
    EXPECT_EQ(Display::open(o), nullptr) << "one display at a time";
    EXPECT_TRUE(log.contains(LogLevel::Error, "already open"));
    // Destroying the display clears the current pointer and takes the GL context down with it,
    // which frees the place for the next one.
    d.reset();
    EXPECT_EQ(Display::current(), nullptr);
    EXPECT_FALSE(GlContext::alive());
}

TEST(DisplayTest, ScreenshotIsWrittenAsPngAndReadsBack) {
    DisplayOptions o;
    o.offscreen = true;
    o.width = 40;
    o.height = 60;
    auto d = Display::open(o);
    ASSERT_NE(d, nullptr);
    Image img(40, 60, glm::u8vec4(10, 20, 30, 255));
    img.set(3, 50, {255, 0, 0, 255}); // near the top: checks that rows are not flipped on the way
    pipette::test::TempFolder folder;
    std::string file = folder.file("shot.png");
    ASSERT_TRUE(img.writePng(file));
    auto back = Image::readFile(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->at(3, 50), glm::u8vec4(255, 0, 0, 255));
    // Row 9 mirrors row 50 in a 60-row image (59 - 50 = 9), so a vertical flip would put the red
    // pixel here.
    EXPECT_EQ(back->at(3, 9), glm::u8vec4(10, 20, 30, 255));
    EXPECT_TRUE(d->writeScreenshot(file));
    EXPECT_EQ(Image::readFile(file)->width(), 40);
    LogCapture log;
    // A path that cannot be written gives false and an error line.
    EXPECT_FALSE(d->writeScreenshot("/nonexistent-dir/x.png"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot write"));
}

} // namespace
