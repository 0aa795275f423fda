#include "platform/render/gl/GlContext.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "platform/base/Log.h"
#include "platform/render/DriverAllocations.h"

namespace plat {
namespace {
bool g_alive = false;
unsigned g_generation = 0;

std::string glString(GLenum what) {
    if (!g_alive) return {};
    const GLubyte* s = glGetString(what);
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

#ifdef PIPETTE_LEAK_CHECKS
// llvmpipe keeps what the first draw of a context sets up, so sanitizer builds make that first
// draw while the leak checker looks away.
void firstDraw() {
    const char* vs = "#version 300 es\nvoid main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }";
    const char* fs = "#version 300 es\nprecision mediump float; out vec4 o; void main() { o = vec4(0.0); }";
    GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(v, 1, &vs, nullptr);
    glShaderSource(f, 1, &fs, nullptr);
    glCompileShader(v);
    glCompileShader(f);
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glUseProgram(p);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glFinish();
    glUseProgram(0);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
}
#endif

// The driver hands out a new surface's colour and depth memory untouched, and the first clear
// faults every page of it in. On the software rasteriser all raster threads do that together
// and queue on the kernel's page-table lock: at phone size the first frame stalled 25-35 ms
// on it. Cleared here and flushed, that happens on the raster threads while the main thread
// goes on loading the scene. The first frame clears the screen again, so nothing of this clear
// is ever seen.
void primeSurface() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
}
} // namespace

void GlContext::requestFormat() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Nothing draws with a stencil; a depth buffer with one beside it makes every depth clear
    // keep the stencil bits (read, mask, write back) instead of a plain fill.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<GlContext> GlContext::create(SDL_Window* window) {
    [[maybe_unused]] DriverAllocations driver;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::error(std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
        return nullptr;
    }
    ++g_generation;
    g_alive = true;
#ifdef PIPETTE_LEAK_CHECKS
    firstDraw();
#endif
    primeSurface();
    return std::unique_ptr<GlContext>(new GlContext(window, context));
}

GlContext::~GlContext() {
    [[maybe_unused]] DriverAllocations driver;
    if (m_lastFrame) glDeleteSync(static_cast<GLsync>(m_lastFrame));
    g_alive = false;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
}

void GlContext::setVsync(bool on) {
    [[maybe_unused]] DriverAllocations driver;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void GlContext::present() {
    SDL_GL_SwapWindow(m_window);
}

void GlContext::finish() {
    glFinish();
}

void GlContext::frameSubmitted() {
    auto previous = static_cast<GLsync>(m_lastFrame);
    m_lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!previous) return;
    GLenum state = GL_TIMEOUT_EXPIRED;
    while (state == GL_TIMEOUT_EXPIRED) state = glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
    glDeleteSync(previous);
}

bool GlContext::alive() {
    return g_alive;
}
unsigned GlContext::generation() {
    return g_generation;
}

bool GlContext::checkError(const char* where) {
    if (!g_alive) return false;
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) return false;
    while (glGetError() != GL_NO_ERROR) {
    }
    Log::error(std::string("GL error 0x") + std::to_string(e) + " at " + where);
    return true;
}

std::string GlContext::version() {
    return glString(GL_VERSION);
}
std::string GlContext::renderer() {
    return glString(GL_RENDERER);
}

} // namespace plat
