#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
    EXPECT_EQ(d->screenSize(), glm::ivec2(720, 1280));
    // Window rows grow down, screen points up.
    EXPECT_EQ(d->windowToScreen({10, 20}), glm::vec2(10, 1260));
    EXPECT_TRUE(d->pollEvents().empty());
    LogCapture log;
    EXPECT_EQ(Display::open(o), nullptr) << "one display at a time";
    EXPECT_TRUE(log.contains(LogLevel::Error, "already open"));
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
    EXPECT_EQ(back->at(3, 9), glm::u8vec4(10, 20, 30, 255));
    EXPECT_TRUE(d->writeScreenshot(file));
    EXPECT_EQ(Image::readFile(file)->width(), 40);
    LogCapture log;
    EXPECT_FALSE(d->writeScreenshot("/nonexistent-dir/x.png"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot write"));
}

// The window path runs on the offscreen video driver too, which lets us check the letterbox.
TEST(DisplayTest, WindowPictureIsLetterboxedToPortrait) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Case {
        int w, h;
        Display::Rect rect;
    };
    for (Case c : {Case{500, 720, {47, 0, 405, 720}}, Case{405, 1000, {0, 140, 405, 720}},
                   Case{405, 720, {0, 0, 405, 720}}}) {
        DisplayOptions o;
        o.width = c.w;
        o.height = c.h;
        auto d = Display::open(o);
        ASSERT_NE(d, nullptr);
        Display::Rect r = d->screenRect();
        EXPECT_EQ(r.x, c.rect.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.rect.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.rect.width) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.rect.height) << c.w << "x" << c.h;
        // A click at the window's top-left corner of the picture is the screen's top-left point.
        glm::vec2 p = d->windowToScreen({static_cast<float>(r.x), static_cast<float>(c.h - r.y - r.height)});
        EXPECT_EQ(p, glm::vec2(0, r.height));
    }
    ::unsetenv("SDL_VIDEODRIVER");
}

// Pumped events come out as pointer events in screen points, touches and mouse alike.
// (SDL events are pushed straight into the queue the display drains.)
TEST(DisplayTest, PumpTurnsMouseTouchAndKeysIntoDisplayEvents) {
    DisplayOptions o;
    o.offscreen = true;
    o.width = 100;
    o.height = 200;
    auto d = Display::open(o);
    ASSERT_NE(d, nullptr);
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION; // no button held: not a drag
    e.motion.x = 5;
    e.motion.y = 5;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 30;
    push(e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 20;
    e.motion.y = 40;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID; // SDL's mouse copy of a touch: skipped
    push(e);
    e.button.which = 0;
    e.button.x = 20;
    e.button.y = 40;
    push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    push(e);
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 78;
    push(e);
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 77;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F12;
    push(e);
    e = {};
    e.type = SDL_QUIT;
    push(e);

    std::vector<DisplayEvent> got = d->pollEvents();
    ASSERT_EQ(got.size(), 8u);
    using K = DisplayEvent::Kind;
    auto pointerIs = [&](size_t i, K kind, glm::vec2 p, int id) {
        EXPECT_EQ(got[i].kind, kind) << i;
        EXPECT_EQ(got[i].position, p) << i;
        EXPECT_EQ(got[i].pointer, id) << i;
    };
    pointerIs(0, K::PointerDown, {10, 170}, 0);
    pointerIs(1, K::PointerDrag, {20, 160}, 0);
    pointerIs(2, K::PointerUp, {20, 160}, 0);
    pointerIs(3, K::PointerDown, {50, 150}, 0);
    pointerIs(4, K::PointerDown, {50, 150}, 1);
    pointerIs(5, K::PointerUp, {50, 150}, 0);
    EXPECT_EQ(got[6].kind, DisplayEvent::Kind::Key);
    EXPECT_EQ(got[6].key, "F12");
    EXPECT_EQ(got[7].kind, DisplayEvent::Kind::Quit);
}

} // namespace
