/*
 * Draws one frame of Dear ImGui draw lists and returns how many draw calls it made. A stale or
 * absent font texture is uploaded first; then the overlay state, shader, font and vertex array are
 * set once for the frame. The lists take turns in the same two buffers, so each is drawn
 * completely, command by command under its own scissor, before the next is uploaded.
 */
#include "platform/render/gl/GlDevOverlayRenderer.h"

#include <cstddef>

#include <imgui.h>

#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlProgram.h"

namespace plat {

static_assert(sizeof(ImDrawIdx) == 2, "the overlay draws 16-bit indices");

int GlDevOverlayRenderer::draw(const ImDrawData& lists, ImFontAtlas& atlas, const GlProgram& program,
                               glm::ivec2 origin, glm::ivec2 size) {
    if (!program.valid() || lists.CmdListsCount == 0 || size.x <= 0 || size.y <= 0) return 0;
    if (m_fontStale || !m_font.valid()) {
        m_fontStale = false;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        // The atlas owns these pixels, so they are not freed here.
        atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
        // The atlas's first row is its top, where the lists' v = 0 is: uploaded as it lies.
        m_font.create2D(width, height, GlTexture::Format::Rgba8, pixels, true, false);
    }
    m_state.beginOverlay();
    program.use();
    program.set("u_screenSize", glm::vec4(glm::vec2(size), 0.0f, 0.0f));
    program.setSampler("u_font", 0);
    m_font.bind(0);
    m_vao.bind();
    int draws = 0;
    for (int n = 0; n < lists.CmdListsCount; ++n) {
        const ImDrawList& list = *lists.CmdLists[n];
        m_vertices.upload(list.VtxBuffer.Data, static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert), true);
        m_indices.upload(list.IdxBuffer.Data, static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx), true);
        constexpr size_t stride = sizeof(ImDrawVert);
        m_vao.attribute(m_vertices, SlotPosition, 2, stride, offsetof(ImDrawVert, pos));
        m_vao.attribute(m_vertices, SlotUv, 2, stride, offsetof(ImDrawVert, uv));
        m_vao.attributeBytes(m_vertices, SlotColor, 4, stride, offsetof(ImDrawVert, col));
        m_vao.indices(m_indices);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value, not a function, so it must
                // not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                continue;
            }
            // Clip rectangles are in the lists' top-left pixels; the scissor counts from the
            // framebuffer's bottom-left.
            const glm::vec2 lo = glm::max(glm::vec2(cmd.ClipRect.x, cmd.ClipRect.y), glm::vec2(0.0f));
            const glm::vec2 hi = glm::min(glm::vec2(cmd.ClipRect.z, cmd.ClipRect.w), glm::vec2(size));
            if (hi.x <= lo.x || hi.y <= lo.y) continue;
            // The rectangle's lower edge, hi.y, becomes the scissor's y. With origin (0, 100),
            // size 400x800 and a clip from (10, 20) to (110, 70), the scissor starts at (10, 100 +
            // 800 - 70 = 830) and measures 100x50.
            GlFramebuffer::clip(origin.x + static_cast<int>(lo.x), origin.y + size.y - static_cast<int>(hi.y),
                                static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y));
            m_vao.drawTriangles16(static_cast<int>(cmd.ElemCount), cmd.IdxOffset);
            ++draws;
        }
    }
    // rest() does not touch the scissor, so the last command's clip is taken off here.
    GlFramebuffer::unclip();
    m_state.rest();
    return draws;
}

} // namespace plat
