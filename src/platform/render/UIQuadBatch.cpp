/*
 * Gathers UI quads into one vertex list and draws them in runs that break when the texture or clip
 * changes. Between begin and end, add queues quads, and flush uploads and draws what is queued.
 * While recording, the same calls store steps instead of drawing, and replay feeds these steps
 * back through begin, add, setClip, flush and end. Steps hold raw texture pointers, so the
 * textures must outlive the recording.
 */
#include "platform/render/UIQuadBatch.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/render/Shader.h"
#include "platform/render/TextureSource.h"
#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTexture.h"

namespace plat {

bool UIQuadBatch::begin(std::shared_ptr<Shader> shader, glm::ivec2 size, TextureSource* fallback,
                        glm::ivec2 origin) {
    m_shader = std::move(shader);
    m_fallback = fallback;
    m_size = glm::max(size, glm::ivec2(1));
    m_origin = origin;
    m_clipped = false;
    m_draws = 0;
    m_texture = nullptr;
    m_vertices.clear();
    if (m_recording) {
        std::swap(m_steps, m_lastSteps);
        m_steps.clear();
    }
    GlProgram* p = m_shader ? m_shader->program() : nullptr;
    m_active = p != nullptr;
    if (!m_active) return false;
    // Recording stops short of setting any GL state; replay sets it up when it runs begin itself.
    if (m_recording) return true;
    p->use();
    p->set("u_screenSize", glm::vec4(glm::vec2(m_size), 0.0f, 0.0f));
    p->setSampler("_MainTex", 0);
    m_state.beginOverlay();
    return true;
}

void UIQuadBatch::add(TextureSource* texture, const Vertex (&corners)[4]) {
    if (!m_active) return;
    if (m_recording) {
        keep(Step::Op::Quad, texture, corners, nullptr);
        return;
    }
    // A null texture never breaks the run: flat quads join whatever batch is open, and flat quads
    // queued first take on the texture that follows.
    if (texture && texture != m_texture) {
        if (m_texture) flush();
        m_texture = texture;
    }
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
}

void UIQuadBatch::setClip(const ScreenRect* rect) {
    if (!m_active) return;
    if (!rect ? !m_clipped : (m_clipped && *rect == m_clip)) return;
    if (m_recording) {
        m_clipped = rect != nullptr;
        if (rect) m_clip = *rect;
        keep(rect ? Step::Op::Clip : Step::Op::Unclip, nullptr, nullptr, rect);
        return;
    }
    // Queued quads belong to the old clip and must be drawn before it changes.
    flush();
    m_clipped = rect != nullptr;
    if (!rect) {
        GlFramebuffer::unclip();
        return;
    }
    m_clip = *rect;
    // Whole pixels: an edge on a pixel's middle goes to the side that holds more of it.
    const glm::ivec2 lo(static_cast<int>(std::lround(rect->min.x)), static_cast<int>(std::lround(rect->min.y)));
    const glm::ivec2 hi(static_cast<int>(std::lround(rect->max.x)), static_cast<int>(std::lround(rect->max.y)));
    // Edges at 10.4 and 20.5 become 10 and 21, a width of 11; an inverted rectangle is held at 0
    // instead of a negative size.
    GlFramebuffer::clip(m_origin.x + lo.x, m_origin.y + lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y));
}

void UIQuadBatch::flush() {
    if (m_recording) {
        // Kept as a step so replay breaks its batches at the same points.
        if (m_active) keep(Step::Op::Flush, nullptr, nullptr, nullptr);
        return;
    }
    if (m_vertices.empty()) return;
    TextureSource* source = m_texture ? m_texture : m_fallback;
    GlTexture* texture = source ? source->gpuTexture() : nullptr;
    // With nothing to sample, the quads are dropped so they don't pile up in the next batch.
    if (!texture) {
        m_vertices.clear();
        return;
    }
    size_t quads = m_vertices.size() / 4;
    m_vao.bind();
    if (quads > m_indexQuads || !m_ibo.valid()) {
        // At least doubles, so a buffer for 64 quads asked for 65 grows to 128. The index pattern
        // doesn't depend on the quads' contents, so smaller batches share the buffer.
        m_indexQuads = std::max(quads, m_indexQuads * 2);
        m_indices.clear();
        for (uint32_t q = 0; q < m_indexQuads; ++q) {
            uint32_t b = q * 4;
            m_indices.insert(m_indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        m_ibo.upload(m_indices.data(), m_indices.size() * sizeof(uint32_t));
    }
    m_vbo.upload(m_vertices.data(), m_vertices.size() * sizeof(Vertex), true);
    constexpr size_t stride = sizeof(Vertex);
    m_vao.attribute(m_vbo, SlotPosition, 2, stride, offsetof(Vertex, position));
    m_vao.attribute(m_vbo, SlotUv, 2, stride, offsetof(Vertex, uv));
    m_vao.attribute(m_vbo, SlotColor, 4, stride, offsetof(Vertex, color));
    m_vao.attribute(m_vbo, SlotExtra, 4, stride, offsetof(Vertex, extra));
    m_vao.attribute(m_vbo, SlotShape, 4, stride, offsetof(Vertex, shape));
    m_vao.indices(m_ibo);
    texture->bind(0);
    m_vao.drawTriangles(static_cast<int>(quads * 6));
    ++m_draws;
    m_vertices.clear();
    m_texture = nullptr;
}

int UIQuadBatch::end() {
    if (!m_active) return 0;
    if (m_recording) {
        m_active = false;
        return 0;
    }
    flush();
    // Comes after the flush, since the last quads still need their clip.
    if (m_clipped) GlFramebuffer::unclip();
    m_clipped = false;
    m_active = false;
    m_state.rest();
    return m_draws;
}

bool UIQuadBatch::Step::operator==(const Step& o) const {
    if (op != o.op) return false;
    switch (op) {
    case Op::Quad:
        // The revision tells apart the same texture with changed contents; corners are compared
        // byte by byte.
        return texture == o.texture && textureRevision == o.textureRevision &&
               std::memcmp(corners, o.corners, sizeof corners) == 0;
    case Op::Clip:
        return clip == o.clip;
    default:
        return true;
    }
}

void UIQuadBatch::keep(Step::Op op, TextureSource* texture, const Vertex* corners, const ScreenRect* clip) {
    Step& s = m_steps.emplace_back();
    s.op = op;
    s.texture = texture;
    s.textureRevision = texture ? texture->contentRevision() : 0;
    if (corners) std::memcpy(s.corners, corners, sizeof s.corners);
    if (clip) s.clip = *clip;
}

glm::ivec4 UIQuadBatch::boxOf(const Vertex (&corners)[4]) const {
    // For positions from 10.3 to 20.6 with origin 0, the box runs from 9 to 22.
    glm::vec2 lo = corners[0].position, hi = corners[0].position;
    for (const Vertex& v : corners) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // A pixel is drawn when its centre is inside; one pixel more each way keeps rounding safe.
    return {m_origin.x + static_cast<int>(std::floor(lo.x)) - 1, m_origin.y + static_cast<int>(std::floor(lo.y)) - 1,
            m_origin.x + static_cast<int>(std::ceil(hi.x)) + 1, m_origin.y + static_cast<int>(std::ceil(hi.y)) + 1};
}

int UIQuadBatch::replay(const glm::ivec4* within) {
    int draws = 0;
    // Recording must be off here, or begin would swap m_steps away and clear it before the loop.
    if (begin(m_shader, m_size, m_fallback, m_origin)) {
        for (const Step& s : m_steps) {
            switch (s.op) {
            case Step::Op::Quad:
                // Only quads that miss the area are skipped; clips and flushes still run, keeping
                // the state right for the quads that follow.
                if (!within || boxesMeet(boxOf(s.corners), *within)) add(s.texture, s.corners);
                break;
            case Step::Op::Clip:
                setClip(&s.clip);
                break;
            case Step::Op::Unclip:
                setClip(nullptr);
                break;
            case Step::Op::Flush:
                flush();
                break;
            }
        }
        draws = end();
    }
    return draws;
}

} // namespace plat
