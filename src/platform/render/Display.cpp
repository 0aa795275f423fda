/*
 * Opens and closes the surface the game is drawn on, and reads its pixels back. The window comes
 * first, as the context is made from its handle, and g_current is set only when both exist. The
 * destructor clears g_current before the members are destroyed, so current() does not return a
 * display whose context is gone.
 */
#include "platform/render/Display.h"

#include "platform/base/Log.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlProgramCache.h"

namespace plat {
namespace {
Display* g_current = nullptr;
} // namespace

Display* Display::current() {
    return g_current;
}

// The event pump takes the window from the member, since the parameter has been moved from by
// then.
Display::Display(std::unique_ptr<Window> window, std::unique_ptr<GlContext> context)
    : m_window(std::move(window)), m_context(std::move(context)), m_events(*m_window) {}

std::unique_ptr<Display> Display::open(const DisplayOptions& options) {
    if (g_current) {
        Log::error("a display is already open");
        return nullptr;
    }
    GlProgramCache::setFolder(options.programCache);
    std::unique_ptr<Window> window = Window::open(options.title, {options.width, options.height}, options.offscreen);
    // On a failure here or below, the unique_ptrs release what was made and g_current stays null,
    // so open can be called again.
    if (!window) return nullptr;
    std::unique_ptr<GlContext> context = GlContext::create(window->handle());
    if (!context) return nullptr;
    if (!options.offscreen) context->setVsync(options.vsync);
    std::unique_ptr<Display> d(new Display(std::move(window), std::move(context)));
    g_current = d.get();
    glm::ivec2 size = d->m_window->drawableSize();
    Log::info(std::string("display ") + (options.offscreen ? "offscreen " : "window ") + std::to_string(size.x) +
              "x" + std::to_string(size.y) + ", " + GlContext::version() + ", " + GlContext::renderer());
    return d;
}

Display::~Display() {
    if (g_current == this) g_current = nullptr;
}

void Display::present() {
    m_context->present();
}

void Display::finish() {
    m_context->finish();
}

void Display::frameDrawn() {
    if (m_window->offscreen()) m_context->frameSubmitted();
}

Image Display::readPixels() const {
    // The screen's rectangle can be smaller than the window, which leaves letterbox bars out of
    // the picture. The screen is bound first because a render texture may still be the bound
    // framebuffer.
    Window::Rect r = m_window->screenRect();
    GlFramebuffer::bindScreen();
    return Image(r.width, r.height, GlFramebuffer::readPixels(r.x, r.y, r.width, r.height));
}

bool Display::writeScreenshot(const std::string& file) const {
    bool ok = readPixels().writePng(file);
    if (ok) Log::info("screenshot " + file);
    return ok;
}

} // namespace plat
