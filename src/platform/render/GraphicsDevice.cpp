/*
 * Answers which GL context is current by asking GlContext, but only while a Display is current;
 * otherwise both strings stay empty and type() reads that as Null.
 */
#include "platform/render/GraphicsDevice.h"

#include "platform/render/Display.h"
#include "platform/render/gl/GlContext.h"

namespace plat {

GraphicsDeviceType GraphicsDevice::type() {
    std::string v = version();
    if (v.empty()) return GraphicsDeviceType::Null;
    // "OpenGL ES M.m ..."
    size_t at = v.find("OpenGL ES ");
    // The prefix is 10 characters long, so "OpenGL ES 3.2 Mesa" yields '3' and OpenGLES3. A
    // version without the prefix counts as 0 and becomes OpenGLES2.
    int major = at == std::string::npos || at + 10 >= v.size() ? 0 : v[at + 10] - '0';
    return major >= 3 ? GraphicsDeviceType::OpenGLES3 : GraphicsDeviceType::OpenGLES2;
}

std::string GraphicsDevice::typeName(GraphicsDeviceType type) {
    switch (type) {
    case GraphicsDeviceType::Null:
        return "Null";
    case GraphicsDeviceType::OpenGLES2:
        return "OpenGLES2";
    case GraphicsDeviceType::OpenGLES3:
        return "OpenGLES3";
    }
    return "Null";
}

std::string GraphicsDevice::version() {
    return Display::current() ? GlContext::version() : std::string();
}
std::string GraphicsDevice::name() {
    return Display::current() ? GlContext::renderer() : std::string();
}

} // namespace plat
