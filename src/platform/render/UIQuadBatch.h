#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/gl/GlBuffer.h"
#include "platform/render/gl/GlDrawState.h"
#include "platform/render/gl/GlVertexArray.h"
#include "platform/widgets/UIFrame.h"

namespace plat {

class Shader;
class TextureSource;

// Screen-space quads for the UI, drawn with the "UI" shader in as few draw calls as the
// textures allow: consecutive quads that sample the same texture share one call, and flat
// quads (which sample nothing) join whichever call is open.
//
// Every frame's quads and clips are kept as a list of steps, the one before too, so that a
// frame can tell which quads changed. While recording, the steps are only kept; replay() then
// draws them, leaving out the quads that cannot reach a given rectangle.
class UIQuadBatch {
public:
    enum class Kind { Image = 0, Glyph = 1, Flat = 2 };
    static constexpr float kNoRadialCut = 2.0f; // shape.w beyond +-1

    struct Vertex {
        glm::vec2 position; // screen pixels, origin bottom-left
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 extra; // position in the element from its centre, and its half size (element units)
        glm::vec4 shape; // corner radius, kind, radial start angle, radial share (negative: anticlockwise;
                         // kNoRadialCut: none)
    };

    // Starts a frame of quads over a screen of `size` pixels whose bottom-left corner sits at
    // `origin` in the bound framebuffer (the letterbox offset); false when the shader is missing.
    // `fallback` is bound for calls made of flat quads only.
    bool begin(std::shared_ptr<Shader> shader, glm::ivec2 size, TextureSource* fallback,
               glm::ivec2 origin = glm::ivec2(0));
    // Quads added from now on show only inside `rect` (screen pixels), or everywhere with null.
    // A change draws what is pending first, so each call keeps one clip.
    void setClip(const ScreenRect* rect);
    // Corners bottom-left, top-left, top-right, bottom-right; a null texture for flat quads. The
    // texture is asked for its GL texture when the quads are drawn, so one that grows meanwhile
    // (the glyph atlas) is current.
    void add(TextureSource* texture, const Vertex (&corners)[4]);
    // Draws what is pending now, before a texture it samples changes under it.
    void flush();
    // Draws what is pending; returns the number of draw calls this frame.
    int end();

    struct Step {
        enum class Op { Quad, Clip, Unclip, Flush };
        Op op = Op::Quad;
        TextureSource* texture = nullptr;
        uint64_t textureRevision = 0; // of `texture` when the quad was added
        Vertex corners[4];
        ScreenRect clip;
        bool operator==(const Step& o) const;
    };
    // While on, begin() to end() keep their steps without drawing; replay() draws them later.
    void setRecording(bool on) { m_recording = on; }
    // Draws the recorded frame; with `within` (x0, y0, x1, y1 in framebuffer pixels), only the
    // quads whose box meets it. Returns the draw calls made.
    int replay(const glm::ivec4* within);
    const std::vector<Step>& steps() const { return m_steps; }
    const std::vector<Step>& lastSteps() const { return m_lastSteps; }
    // The framebuffer pixels a quad's corners can touch, x0, y0, x1, y1.
    glm::ivec4 boxOf(const Vertex (&corners)[4]) const;
    // Whether two such pixel boxes share a pixel.
    static bool boxesMeet(const glm::ivec4& a, const glm::ivec4& b) {
        return a.x < b.z && a.z > b.x && a.y < b.w && a.w > b.y;
    }

private:
    std::shared_ptr<Shader> m_shader;
    glm::ivec2 m_size{1};
    glm::ivec2 m_origin{0};
    bool m_clipped = false;
    ScreenRect m_clip;
    TextureSource* m_texture = nullptr; // of the open call; null while it holds flat quads only
    TextureSource* m_fallback = nullptr;
    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
    GlVertexArray m_vao;
    GlBuffer m_vbo{GlBuffer::Kind::Vertices};
    GlBuffer m_ibo{GlBuffer::Kind::Indices};
    GlDrawState m_state;
    size_t m_indexQuads = 0; // quads the index buffer covers
    int m_draws = 0;
    bool m_active = false;
    bool m_recording = false;
    std::vector<Step> m_steps;
    std::vector<Step> m_lastSteps;
    void keep(Step::Op op, TextureSource* texture, const Vertex* corners, const ScreenRect* clip);
};

} // namespace plat
