#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace plat {

// The OpenGL ES 3.0 context the game draws with, made for one window and current for as long
// as it lives; there is at most one at a time (the Display sees to that).
//
// Every GL object remembers the context generation it was made in: objects of a closed context
// are dropped without GL calls (their names died with it) and are made again on first use in a
// new context. The static queries below answer for whichever context is current, so code that
// holds no context object can still ask whether GL may be touched at all.
class GlContext {
public:
    // The pixel format and version the context will need. The window system picks the window's
    // format when the window is made, so this is asked for just before (with video started).
    static void requestFormat();
    // Null with an error line when the window system gives no such context for `window`.
    static std::unique_ptr<GlContext> create(SDL_Window* window);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Whether presenting waits for the screen's refresh (visible windows only).
    void setVsync(bool on);
    // The rendered frame becomes visible; read pixels before this, not after.
    void present();
    // Waits until the GPU has finished every command given so far (for timing).
    void finish();
    // Marks the end of a frame's commands and waits for the frame before it: the driver draws
    // one frame while the next is built, and never holds more than two.
    void frameSubmitted();

    static bool alive();
    static unsigned generation();
    // Logs any pending GL error once with where it was noticed; true when there was one.
    static bool checkError(const char* where);
    // The driver's names for the current context, e.g. "OpenGL ES 3.2 Mesa 22.3.6" and
    // "llvmpipe (LLVM 15.0.6, 256 bits)"; "" without one.
    static std::string version();
    static std::string renderer();

private:
    GlContext(SDL_Window* window, void* context) : m_window(window), m_context(context) {}
    SDL_Window* m_window;
    void* m_context;
    void* m_lastFrame = nullptr; // the fence after the last frame's commands
};

} // namespace plat
