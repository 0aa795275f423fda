#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/gl/GlName.h"

namespace plat {

class GlTexture;

// A framebuffer object drawing into a colour texture (or one face of a cube) with its own depth
// buffer. Framebuffer 0 (the display) is reached through bindScreen().
class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(GlFramebuffer&&) = default;
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // face -1 for a 2D texture, 0..5 for a cube face. False (with an error line) when incomplete.
    bool attach(const GlTexture& color, int face = -1);
    void bind() const;
    // Separate read and draw bindings, for copies between framebuffers.
    void bindRead() const;
    void bindDraw() const;
    static void bindScreen();
    bool valid() const { return m_name.valid(); }

    // RGBA rows bottom to top from the bound framebuffer.
    static std::vector<uint8_t> readPixels(int x, int y, int width, int height);

private:
    GlName m_name;
    GlName m_depth;
    int m_width = 0;
    int m_height = 0;
};

} // namespace plat
