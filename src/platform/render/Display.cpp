#include "platform/render/Display.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cmath>

#include "platform/base/Log.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlFramebuffer.h"

namespace plat {
namespace {
Display* g_current = nullptr;
int g_openCount = 0;

bool initVideo(bool offscreen) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // The offscreen driver draws into an EGL pbuffer: no display server is needed.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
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

Display* Display::current() {
    return g_current;
}

std::unique_ptr<Display> Display::open(const DisplayOptions& options) {
    if (g_current) {
        Log::error("a display is already open");
        return nullptr;
    }
    if (!initVideo(options.offscreen)) return nullptr;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    std::unique_ptr<Display> d(new Display());
    d->m_offscreen = options.offscreen;
    d->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
    if (!d->m_window) {
        Log::error(std::string("cannot open a window: ") + SDL_GetError());
        releaseVideo();
        return nullptr;
    }
    d->m_context = SDL_GL_CreateContext(d->m_window);
    if (!d->m_context) {
        Log::error(std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
        SDL_DestroyWindow(d->m_window);
        d->m_window = nullptr;
        releaseVideo();
        return nullptr;
    }
    ++g_openCount;
    g_current = d.get();
    GlContext::opened();
    if (!options.offscreen) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (!options.offscreen) SDL_SetWindowMinimumSize(d->m_window, 90, 160);
    d->updateLayout();
    Log::info(std::string("display ") + (options.offscreen ? "offscreen " : "window ") +
              std::to_string(d->m_drawable.x) + "x" + std::to_string(d->m_drawable.y) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return d;
}

Display::~Display() {
    if (g_current == this) g_current = nullptr;
    GlContext::closing();
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(m_window);
    --g_openCount;
    releaseVideo();
}

void Display::updateLayout() {
    SDL_GL_GetDrawableSize(m_window, &m_drawable.x, &m_drawable.y);
    SDL_GetWindowSize(m_window, &m_windowSize.x, &m_windowSize.y);
    if (m_offscreen) {
        m_screen = {0, 0, m_drawable.x, m_drawable.y};
        return;
    }
    // Portrait 9:16 in the middle of whatever shape the window has; the rest stays black.
    int w = m_drawable.x, h = m_drawable.y;
    if (static_cast<float>(w) / static_cast<float>(h > 0 ? h : 1) > kAspect)
        w = static_cast<int>(std::lround(static_cast<float>(h) * kAspect));
    else
        h = static_cast<int>(std::lround(static_cast<float>(w) / kAspect));
    m_screen = {(m_drawable.x - w) / 2, (m_drawable.y - h) / 2, w, h};
}

glm::vec2 Display::windowToScreen(glm::vec2 drawablePixel) const {
    // Window rows grow downwards, screen points upwards.
    return {drawablePixel.x - static_cast<float>(m_screen.x),
            static_cast<float>(m_drawable.y) - drawablePixel.y - static_cast<float>(m_screen.y)};
}

void Display::pointer(std::vector<DisplayEvent>& out, DisplayEvent::Kind kind, int id,
                      glm::vec2 drawablePixel) {
    DisplayEvent e;
    e.kind = kind;
    e.pointer = id;
    e.position = windowToScreen(drawablePixel);
    out.push_back(e);
}

int Display::fingerSlot(long long finger, bool allocate) {
    for (size_t i = 0; i < m_fingers.size(); ++i)
        if (m_fingers[i] == finger) return static_cast<int>(i);
    if (!allocate) return -1;
    for (size_t i = 0; i < m_fingers.size(); ++i)
        if (m_fingers[i] == -1) {
            m_fingers[i] = finger;
            return static_cast<int>(i);
        }
    m_fingers.push_back(finger);
    return static_cast<int>(m_fingers.size() - 1);
}

std::vector<DisplayEvent> Display::pollEvents() {
    std::vector<DisplayEvent> out;
    SDL_Event ev;
    float sx =
        m_windowSize.x > 0 ? static_cast<float>(m_drawable.x) / static_cast<float>(m_windowSize.x) : 1.0f;
    float sy =
        m_windowSize.y > 0 ? static_cast<float>(m_drawable.y) / static_cast<float>(m_windowSize.y) : 1.0f;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            out.push_back({DisplayEvent::Kind::Quit});
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back({DisplayEvent::Kind::Pause});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back({DisplayEvent::Kind::Resume});
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                updateLayout();
                out.push_back({DisplayEvent::Kind::Resized});
                sx = m_windowSize.x > 0
                         ? static_cast<float>(m_drawable.x) / static_cast<float>(m_windowSize.x)
                         : 1.0f;
                sy = m_windowSize.y > 0
                         ? static_cast<float>(m_drawable.y) / static_cast<float>(m_windowSize.y)
                         : 1.0f;
            } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                out.push_back({DisplayEvent::Kind::Pause});
            } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) {
                out.push_back({DisplayEvent::Kind::Resume});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive on their own below; SDL's mouse copies of them are skipped.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            m_mouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
            pointer(out, m_mouseDown ? DisplayEvent::Kind::PointerDown : DisplayEvent::Kind::PointerUp, 0,
                    {static_cast<float>(ev.button.x) * sx, static_cast<float>(ev.button.y) * sy});
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
            pointer(out, DisplayEvent::Kind::PointerDrag, 0,
                    {static_cast<float>(ev.motion.x) * sx, static_cast<float>(ev.motion.y) * sy});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            int slot = fingerSlot(static_cast<long long>(ev.tfinger.fingerId), ev.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            glm::vec2 px{ev.tfinger.x * static_cast<float>(m_drawable.x),
                         ev.tfinger.y * static_cast<float>(m_drawable.y)};
            DisplayEvent::Kind k = ev.type == SDL_FINGERDOWN ? DisplayEvent::Kind::PointerDown
                                   : ev.type == SDL_FINGERUP ? DisplayEvent::Kind::PointerUp
                                                             : DisplayEvent::Kind::PointerDrag;
            pointer(out, k, slot, px);
            if (ev.type == SDL_FINGERUP) m_fingers[static_cast<size_t>(slot)] = -1;
            break;
        }
        case SDL_KEYDOWN:
            if (!ev.key.repeat) {
                DisplayEvent e;
                e.kind = DisplayEvent::Kind::Key;
                e.key = SDL_GetKeyName(ev.key.keysym.sym);
                out.push_back(e);
            }
            break;
        default:
            break;
        }
    }
    return out;
}

void Display::present() {
    SDL_GL_SwapWindow(m_window);
}

void Display::finish() {
    glFinish();
}

Image Display::readPixels() const {
    GlFramebuffer::bindScreen();
    return Image(m_screen.width, m_screen.height,
                 GlFramebuffer::readPixels(m_screen.x, m_screen.y, m_screen.width, m_screen.height));
}

bool Display::writeScreenshot(const std::string& file) const {
    bool ok = readPixels().writePng(file);
    if (ok) Log::info("screenshot " + file);
    return ok;
}

} // namespace plat
