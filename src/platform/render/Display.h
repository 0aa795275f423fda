#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DisplayEvent.h"
#include "platform/render/EventPump.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"

namespace plat {

class GlContext;

struct DisplayOptions {
    bool offscreen =
        false; // an invisible surface of exactly width x height, for tests and --render offscreen
    int width = 405;
    int height = 720;
    std::string title = "Pipette";
    bool vsync = true;
    std::string programCache; // a folder keeping linked shader programs between starts; "" none
};

// The surface the game is drawn on: a Window, the GL context made for it and the pump of its
// events, opened and closed together in the order they need. One display at a time; while it
// is open its context is current and the render system draws into it; without one nothing
// touches GL.
class Display {
public:
    // Null with an error line when no window or context can be made.
    static std::unique_ptr<Display> open(const DisplayOptions& options);
    static Display* current();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const Window& window() const { return *m_window; }
    glm::ivec2 screenSize() const { return m_window->screenSize(); }

    std::vector<DisplayEvent> pollEvents() { return m_events.poll(); }
    // The rendered frame becomes visible; read pixels before this, not after.
    void present();
    // Waits until the GPU has finished every command given so far (for timing).
    void finish();
    // The render system has given every command of a frame. Offscreen nothing ever presents, so
    // the driver would queue frame after frame (memory grows by each one); there each frame waits
    // for the one before it. (A screenshot reads pixels, which waits for its own frame.)
    void frameDrawn();
    // The game's screen as last rendered.
    Image readPixels() const;
    bool writeScreenshot(const std::string& file) const;

private:
    Display(std::unique_ptr<Window> window, std::unique_ptr<GlContext> context);

    // Declared in the order they are made; the context goes before its window.
    std::unique_ptr<Window> m_window;
    std::unique_ptr<GlContext> m_context;
    EventPump m_events;
};

} // namespace plat
