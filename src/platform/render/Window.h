#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace plat {

// The window system's window the game is drawn in: a resizable portrait window whose picture
// is letterboxed to 9:16, or an invisible surface of exactly the asked size (tests and
// --render offscreen). It is made for our GL context, and the video system runs while any
// window is open.
class Window {
public:
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static constexpr float kAspect = 9.0f / 16.0f;

    // Null with an error line when the video system or the window cannot be had.
    static std::unique_ptr<Window> open(const std::string& title, glm::ivec2 size, bool offscreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return m_window; }
    bool offscreen() const { return m_offscreen; }
    glm::ivec2 drawableSize() const { return m_drawable; }
    // Drawable pixels per window point on each axis (above 1 on high-density screens).
    glm::vec2 pixelsPerPoint() const;
    // The game's screen inside the drawable, in drawable pixels from the bottom-left.
    Rect screenRect() const { return m_screen; }
    glm::ivec2 screenSize() const { return {m_screen.width, m_screen.height}; }
    // Drawable pixels (rows growing down) to screen points.
    glm::vec2 windowToScreen(glm::vec2 drawablePixel) const;

    // Reads the window's size again and places the screen in it; after the window changed size.
    void refreshLayout();

private:
    Window(SDL_Window* window, bool offscreen) : m_window(window), m_offscreen(offscreen) {}
    SDL_Window* m_window;
    bool m_offscreen;
    glm::ivec2 m_drawable{0};
    glm::ivec2 m_windowSize{0};
    Rect m_screen;
};

} // namespace plat
