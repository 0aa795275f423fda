#pragma once
#include <string>

namespace plat {

enum class GraphicsDeviceType { Null = 0, OpenGLES2 = 1, OpenGLES3 = 2 };

// What the current GL context is. Without a display (headless) the device is Null.
class GraphicsDevice {
public:
    static GraphicsDeviceType type();
    static std::string typeName(GraphicsDeviceType type); // "Null", "OpenGLES2", "OpenGLES3"
    static std::string version();                         // e.g. "OpenGL ES 3.2 Mesa 22.3.6"; "" when Null
    static std::string name(); // the renderer, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"
};

} // namespace plat
