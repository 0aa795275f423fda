#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/gl/GlName.h"

namespace plat {

class GlTexture;

// A framebuffer object drawing into a colour texture (or one face of a cube) with its own depth
// buffer. Framebuffer 0 (the display) is reached through bindScreen(). The static operations
// act on whichever framebuffer is bound.
class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(GlFramebuffer&&) = default;
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // face -1 for a 2D texture, 0..5 for a cube face. Leaves it bound as by bind(). False (with
    // an error line) when incomplete.
    bool attach(const GlTexture& color, int face = -1);
    // Binds it as the target of the next draws, the viewport over all of it.
    void bind() const;
    bool valid() const { return m_name.valid(); }
    // Draws this picture into `target`, scaled to its size (smoothly unless the sizes match);
    // leaves both bound for reading and drawing. False (with an error line) when GL refused.
    bool copyTo(const GlFramebuffer& target) const;

    static void bindScreen();
    // Where draws land in the bound framebuffer, in its pixels from the bottom-left.
    static void viewport(int x, int y, int width, int height);
    // Draws and clears outside the rectangle leave the bound framebuffer untouched, until unclip().
    static void clip(int x, int y, int width, int height);
    static void unclip();
    // While set, every clip and unclip on the screen stays inside this rectangle as well: a frame
    // that repaints only a rectangle of the screen runs the usual draws with their usual clips. Targets
    // other than the screen are not limited.
    static void limitScreen(int x, int y, int width, int height);
    static void unlimitScreen();
    // Clears colour (to `color`) and/or depth (to the far plane) within the clip.
    static void clear(bool color, const glm::vec4& clearColor, bool depth);
    // RGBA rows bottom to top from the bound framebuffer.
    static std::vector<uint8_t> readPixels(int x, int y, int width, int height);

private:
    GlName m_name;
    GlName m_depth;
    int m_width = 0;
    int m_height = 0;
};

} // namespace plat
