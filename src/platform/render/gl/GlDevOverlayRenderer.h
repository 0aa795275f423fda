#pragma once
#include <glm/glm.hpp>

#include "platform/render/gl/GlBuffer.h"
#include "platform/render/gl/GlDrawState.h"
#include "platform/render/gl/GlTexture.h"
#include "platform/render/gl/GlVertexArray.h"

struct ImDrawData;
struct ImFontAtlas;

namespace plat {

class GlProgram;

// The GL half of the developer overlay: draws one frame of the immediate-mode GUI's draw lists
// (textured, vertex-coloured triangles with a clip rectangle per command) through our wrappers,
// with the "DevOverlay" shader, as screen-space overlays are drawn: alpha blended, no depth, no
// culling. The font atlas is the only texture; it is uploaded on first use in each context.
class GlDevOverlayRenderer {
public:
    // Into the bound framebuffer, whose screen starts `origin` pixels from its bottom-left corner
    // and measures `size`; the lists' coordinates are pixels of that screen from its top-left,
    // y down. Returns the draw calls made. Leaves GL in its resting state.
    int draw(const ImDrawData& lists, ImFontAtlas& atlas, const GlProgram& program, glm::ivec2 origin,
             glm::ivec2 size);
    // The atlas was built again (another size): upload it again before the next draw.
    void forgetFont() { m_fontStale = true; }

private:
    GlTexture m_font;
    bool m_fontStale = true;
    GlVertexArray m_vao;
    GlBuffer m_vertices{GlBuffer::Kind::Vertices};
    GlBuffer m_indices{GlBuffer::Kind::Indices};
    GlDrawState m_state;
};

} // namespace plat
