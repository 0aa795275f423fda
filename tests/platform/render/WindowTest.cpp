#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Window.h"

using namespace plat;

namespace {

// The window path runs on the offscreen video driver too, which lets us check the letterbox.
TEST(WindowTest, PictureIsLetterboxedToPortrait) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Case {
        int w, h;
        Window::Rect rect;
    };
    for (Case c : {Case{500, 720, {47, 0, 405, 720}}, Case{405, 1000, {0, 140, 405, 720}},
                   Case{405, 720, {0, 0, 405, 720}}}) {
        auto w = Window::open("test", {c.w, c.h}, false);
        ASSERT_NE(w, nullptr);
        Window::Rect r = w->screenRect();
        EXPECT_EQ(r.x, c.rect.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.rect.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.rect.width) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.rect.height) << c.w << "x" << c.h;
        // A click at the window's top-left corner of the picture is the screen's top-left point.
        glm::vec2 p = w->windowToScreen({static_cast<float>(r.x), static_cast<float>(c.h - r.y - r.height)});
        EXPECT_EQ(p, glm::vec2(0, r.height));
    }
    ::unsetenv("SDL_VIDEODRIVER");
}

} // namespace
