#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/EventPump.h"
#include "platform/render/Window.h"

using namespace plat;

namespace {

using K = DisplayEvent::Kind;

void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

// Pumped events come out as pointer events in screen points, touches and mouse alike.
// (SDL events are pushed straight into the queue the pump drains.)
TEST(EventPumpTest, MouseTouchAndKeysBecomeDisplayEvents) {
    auto window = Window::open("test", {100, 200}, true);
    ASSERT_NE(window, nullptr);
    EventPump pump(*window);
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

    std::vector<DisplayEvent> got = pump.poll();
    ASSERT_EQ(got.size(), 8u);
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
    EXPECT_EQ(got[6].kind, K::Key);
    EXPECT_EQ(got[6].key, "F12");
    EXPECT_EQ(got[7].kind, K::Quit);
}

// The app going to the background or the window being minimised pauses the game; coming back
// resumes it. Other buttons and held-key repeats mean nothing to the game.
TEST(EventPumpTest, LifecycleEventsPauseAndResumeAndTheRestIsIgnored) {
    auto window = Window::open("test", {100, 200}, true);
    ASSERT_NE(window, nullptr);
    EventPump pump(*window);
    pump.poll();
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    push(e);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    push(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(e);
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    e.key.repeat = 1;
    push(e);

    std::vector<DisplayEvent> got = pump.poll();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].kind, K::Pause);
    EXPECT_EQ(got[1].kind, K::Resume);
    EXPECT_EQ(got[2].kind, K::Pause);
    EXPECT_EQ(got[3].kind, K::Resume);
}

// Android's back button reaches SDL as the AC Back key; on the desktop Escape stands in for it.
// Both come out as Back, once per press (a held key's repeats are not presses).
TEST(EventPumpTest, EscapeAndTheAndroidBackKeyAreTheBackButton) {
    auto window = Window::open("test", {100, 200}, true);
    ASSERT_NE(window, nullptr);
    EventPump pump(*window);
    pump.poll();
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        push(e);
        e.key.repeat = 1;
        push(e);
        e.type = SDL_KEYUP;
        e.key.repeat = 0;
        push(e);
    }
    std::vector<DisplayEvent> got = pump.poll();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, K::Back);
    EXPECT_EQ(got[1].kind, K::Back);
}

// A turn of the wheel comes with the mouse's place in screen points and how far it turned, away
// from the player positive whichever way the system flips it.
TEST(EventPumpTest, AWheelTurnIsReportedWhereTheMouseIs) {
    auto window = Window::open("test", {100, 200}, true);
    ASSERT_NE(window, nullptr);
    EventPump pump(*window);
    pump.poll();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 2.0f;
    e.wheel.mouseX = 10;
    e.wheel.mouseY = 30;
    push(e);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    push(e);
    std::vector<DisplayEvent> got = pump.poll();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, K::Wheel);
    EXPECT_EQ(got[0].position, glm::vec2(10, 170));
    EXPECT_EQ(got[0].wheel, 2.0f);
    EXPECT_EQ(got[1].wheel, -2.0f);
}

// A window that changes shape is laid out again before the game hears of it, so the Resized
// handler already reads the new screen.
TEST(EventPumpTest, AResizeLaysTheWindowOutAgainFirst) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto window = Window::open("test", {405, 720}, false);
    ASSERT_NE(window, nullptr);
    EventPump pump(*window);
    pump.poll();
    SDL_SetWindowSize(window->handle(), 500, 720);
    std::vector<DisplayEvent> got = pump.poll();
    ::unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, K::Resized);
    EXPECT_EQ(window->screenRect().x, 47);
    EXPECT_EQ(window->screenSize(), glm::ivec2(405, 720));
}

} // namespace
