#include "platform/render/gl/GlContext.h"

#include <GLES3/gl3.h>

#include <string>

#include "platform/base/Log.h"

namespace plat {
namespace {
bool g_alive = false;
unsigned g_generation = 0;
} // namespace

void GlContext::opened() {
    ++g_generation;
    g_alive = true;
}

void GlContext::closing() {
    g_alive = false;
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

} // namespace plat
