/*
 * Opens SDL windows and works out where the game's picture lies inside them. open() starts the
 * video subsystem if it is not running, asks for the GL format, creates the window and runs
 * refreshLayout() once, so the sizes are filled in before the caller gets the object. Closing the
 * last open window shuts video down again. The size and coordinate queries read what the last
 * refreshLayout() stored, so it has to run again after each resize.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "platform/base/Log.h"
#include "platform/render/DriverAllocations.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/RasterThreads.h"

namespace plat {
namespace {
// Goes up only once a window exists, so a failed open() with no other window shuts video down at
// once.
int g_openCount = 0;

bool initVideo(bool offscreen) {
    // Video that already runs keeps its driver; `offscreen` then affects only the window's flags
    // and layout.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // The offscreen driver draws into an EGL pbuffer: no display server is needed.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    RasterThreads::leaveOneToTheGame();
    // The hints have to be set before this call, which picks the driver.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("no video: ") + SDL_GetError());
        return false;
    }
    return true;
}

void releaseVideo() {
    if (g_openCount == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
} // namespace

std::unique_ptr<Window> Window::open(const std::string& title, glm::ivec2 size, bool offscreen) {
    [[maybe_unused]] DriverAllocations driver;
    if (!initVideo(offscreen)) return nullptr;
    GlContext::requestFormat();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    SDL_Window* w =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!w) {
        Log::error(std::string("cannot open a window: ") + SDL_GetError());
        releaseVideo();
        return nullptr;
    }
    ++g_openCount;
    if (!offscreen) SDL_SetWindowMinimumSize(w, 90, 160);
    std::unique_ptr<Window> window(new Window(w, offscreen));
    window->refreshLayout();
    return window;
}

Window::~Window() {
    [[maybe_unused]] DriverAllocations driver;
    SDL_DestroyWindow(m_window);
    --g_openCount;
    releaseVideo();
}

void Window::refreshLayout() {
    SDL_GetWindowSizeInPixels(m_window, &m_drawable.x, &m_drawable.y);
    SDL_GetWindowSize(m_window, &m_windowSize.x, &m_windowSize.y);
    if (m_offscreen) {
        m_screen = {0, 0, m_drawable.x, m_drawable.y};
        return;
    }
    // Portrait 9:16 in the middle of whatever shape the window has; the rest stays black.
    int w = m_drawable.x, h = m_drawable.y;
    // A 1000x1000 drawable is too wide: h stays 1000, w becomes 563, and the screen starts at x
    // 218. A 1080x2400 one is too tall: w stays 1080, h becomes 1920, and the screen starts at y
    // 240.
    if (static_cast<float>(w) / static_cast<float>(h > 0 ? h : 1) > kAspect)
        w = static_cast<int>(std::lround(static_cast<float>(h) * kAspect));
    else
        h = static_cast<int>(std::lround(static_cast<float>(w) / kAspect));
    m_screen = {(m_drawable.x - w) / 2, (m_drawable.y - h) / 2, w, h};
}

glm::vec2 Window::pixelsPerPoint() const {
    auto ratio = [](int pixels, int points) {
        return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
    };
    return {ratio(m_drawable.x, m_windowSize.x), ratio(m_drawable.y, m_windowSize.y)};
}

// Points on the black bars are not clamped; they come out negative or beyond the screen size. With
// 1080x2400, row 2160 gives 2400 - 2160 - 240 = 0, the bottom edge.
glm::vec2 Window::windowToScreen(glm::vec2 drawablePixel) const {
    // Window rows grow downwards, screen points upwards.
    return {drawablePixel.x - static_cast<float>(m_screen.x),
            static_cast<float>(m_drawable.y) - drawablePixel.y - static_cast<float>(m_screen.y)};
}

} // namespace plat
