#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/render/Revision.h"
#include "platform/render/TextureSource.h"
#include "platform/render/gl/GlTexture.h"

namespace plat {

class FontMetrics;

// Glyphs rasterised on demand at the pixel size they are drawn at, packed in rows into one
// single-channel texture. Text that animates its size asks for new glyphs every frame, so the
// texture fills up: it is then packed again with only the glyphs drawn in the current frame,
// and grows (up to kMaxSize) when those alone do not fit. A glyph on screen is never dropped:
// the owner draws what it has queued first (the hook), because packing moves glyphs.
class GlyphAtlas : public TextureSource {
public:
    static constexpr int kStartSize = 1024;
    static constexpr int kMaxSize = 4096;

    struct Glyph {
        glm::vec4 uv{0.0f};     // u0, v0, u1, v1 (v up)
        glm::vec2 offset{0.0f}; // bottom-left of the bitmap from the pen on the baseline, pixels, y up
        glm::vec2 size{0.0f};   // pixels; zero for blanks
    };

    GlyphAtlas();
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Marks the glyphs asked for from now on as the ones on screen.
    void beginFrame() { ++m_frame; }
    // Called just before glyphs move, so quads that still point at the old places get drawn.
    void setBeforeRepack(std::function<void()> hook) { m_beforeRepack = std::move(hook); }

    // Null when the font cannot be read. The pointer stays valid until the next repack.
    const Glyph* glyph(const std::shared_ptr<FontMetrics>& font, float pixelSize, char32_t codepoint);
    glm::ivec2 size() const override { return {m_size, m_size}; }
    // Uploads new glyphs; null without a GL context.
    GlTexture* gpuTexture() override;
    // Moves on with every glyph placed and every repack.
    uint64_t contentRevision() const override { return m_revision; }
    // How often the atlas was packed again (tests watch it).
    int repacks() const { return m_repacks; }

private:
    struct Font;
    struct Entry {
        Glyph glyph;
        glm::ivec2 at{0}, extent{0}; // texels; zero extent for blanks
        uint64_t lastFrame = 0;
    };
    using Key = std::tuple<const FontMetrics*, int, char32_t>;

    Font* fontFor(const std::shared_ptr<FontMetrics>& metrics);
    bool place(glm::ivec2 extent, glm::ivec2& at);
    bool repackFor(glm::ivec2 extent);
    void setUv(Entry& e) const;
    void markDirty(int lo, int hi);

    std::map<const FontMetrics*, std::unique_ptr<Font>> m_fonts;
    std::map<Key, Entry> m_glyphs;
    std::vector<uint8_t> m_pixels; // rows bottom to top
    int m_size = kStartSize;
    int m_penX = 1, m_penY = 1, m_rowHeight = 0;
    uint64_t m_frame = 1;
    int m_repacks = 0;
    uint64_t m_revision = nextRevision();
    // Rows changed since the last upload, [lo, hi); only those go to the GPU.
    int m_dirtyLo = 0, m_dirtyHi = kStartSize;
    std::function<void()> m_beforeRepack;
    GlTexture m_texture;
    int m_textureSize = 0;
};

} // namespace plat
