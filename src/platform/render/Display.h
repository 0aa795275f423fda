#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DisplayEvent.h"
#include "platform/render/Image.h"

struct SDL_Window;

namespace plat {

struct DisplayOptions {
    bool offscreen =
        false; // an invisible surface of exactly width x height, for tests and --render offscreen
    int width = 405;
    int height = 720;
    std::string title = "Pipette";
    bool vsync = true;
};

// The surface the game is drawn on with an OpenGL ES 3.0 context: a resizable portrait window
// whose picture is letterboxed to 9:16, or an offscreen surface of a given size. While a display
// is open it is current and the render system draws into it; without one nothing touches GL.
class Display {
public:
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static constexpr float kAspect = 9.0f / 16.0f;

    // Null with an error line when no window or context can be made.
    static std::unique_ptr<Display> open(const DisplayOptions& options);
    static Display* current();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool offscreen() const { return m_offscreen; }
    glm::ivec2 drawableSize() const { return m_drawable; }
    // The game's screen inside the drawable, in drawable pixels from the bottom-left.
    Rect screenRect() const { return m_screen; }
    glm::ivec2 screenSize() const { return {m_screen.width, m_screen.height}; }

    // Drains the window system's queue.
    std::vector<DisplayEvent> pollEvents();
    // The rendered frame becomes visible; read pixels before this, not after.
    void present();
    // Waits until the GPU has finished every command given so far (for timing).
    void finish();
    // The game's screen as last rendered.
    Image readPixels() const;
    bool writeScreenshot(const std::string& file) const;

    // Window pixels to screen points (exposed for tests of the letterbox).
    glm::vec2 windowToScreen(glm::vec2 drawablePixel) const;

private:
    Display() = default;
    void updateLayout();
    void pointer(std::vector<DisplayEvent>& out, DisplayEvent::Kind kind, int id, glm::vec2 drawablePixel);
    int fingerSlot(long long finger, bool allocate);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_offscreen = false;
    bool m_mouseDown = false;
    glm::ivec2 m_drawable{0};
    glm::ivec2 m_windowSize{0};
    Rect m_screen;
    std::vector<long long> m_fingers; // finger id per pointer slot; -1 when the slot is free
};

} // namespace plat
