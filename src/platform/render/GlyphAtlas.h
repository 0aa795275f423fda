#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/render/TextureSource.h"
#include "platform/render/gl/GlTexture.h"

namespace plat {

class FontMetrics;

// Glyphs rasterised on demand at the pixel size they are drawn at, packed in rows into one
// single-channel texture. When the texture is full it starts over (the glyphs still needed are
// rasterised again on the next frame).
class GlyphAtlas : public TextureSource {
public:
    static constexpr int kSize = 1024;

    struct Glyph {
        glm::vec4 uv{0.0f};     // u0, v0, u1, v1 (v up)
        glm::vec2 offset{0.0f}; // bottom-left of the bitmap from the pen on the baseline, pixels, y up
        glm::vec2 size{0.0f};   // pixels; zero for blanks
    };

    GlyphAtlas();
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Null when the font cannot be read. The pointer stays valid until the atlas starts over.
    const Glyph* glyph(const std::shared_ptr<FontMetrics>& font, float pixelSize, char32_t codepoint);
    glm::ivec2 size() const override { return {kSize, kSize}; }
    // Uploads new glyphs; null without a GL context.
    GlTexture* gpuTexture() override;
    // Counts how often the atlas had to start over (tests watch it).
    int restarts() const { return m_restarts; }

private:
    struct Font;
    Font* fontFor(const std::shared_ptr<FontMetrics>& metrics);
    bool place(int w, int h, int& x, int& y);
    void restart();

    std::map<const FontMetrics*, std::unique_ptr<Font>> m_fonts;
    std::map<std::tuple<const FontMetrics*, int, char32_t>, Glyph> m_glyphs;
    std::vector<uint8_t> m_pixels; // rows bottom to top
    int m_penX = 1, m_penY = 1, m_rowHeight = 0;
    int m_restarts = 0;
    bool m_dirty = true;
    GlTexture m_texture;
};

} // namespace plat
