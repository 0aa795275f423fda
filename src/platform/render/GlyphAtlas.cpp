#include "platform/render/GlyphAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/render/gl/GlContext.h"
#include "platform/widgets/FontMetrics.h"

namespace plat {

struct GlyphAtlas::Font {
    std::shared_ptr<FontMetrics> metrics; // keeps the bytes stb_truetype reads alive
    stbtt_fontinfo info;
    bool ok = false;
};

GlyphAtlas::GlyphAtlas() : m_pixels(static_cast<size_t>(kSize) * kSize, 0) {}
GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas::Font* GlyphAtlas::fontFor(const std::shared_ptr<FontMetrics>& metrics) {
    auto it = m_fonts.find(metrics.get());
    if (it != m_fonts.end()) return it->second->ok ? it->second.get() : nullptr;
    auto f = std::make_unique<Font>();
    f->metrics = metrics;
    const auto* data = reinterpret_cast<const unsigned char*>(metrics->bytes().data());
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    f->ok = offset >= 0 && stbtt_InitFont(&f->info, data, offset);
    if (!f->ok) Log::error("font cannot be rasterised");
    Font* raw = f.get();
    m_fonts[metrics.get()] = std::move(f);
    return raw->ok ? raw : nullptr;
}

void GlyphAtlas::restart() {
    m_glyphs.clear();
    std::fill(m_pixels.begin(), m_pixels.end(), 0);
    m_penX = m_penY = 1;
    m_rowHeight = 0;
    m_dirty = true;
    ++m_restarts;
    Log::info("glyph atlas full: starting over");
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    if (w + 2 > kSize || h + 2 > kSize) return false;
    if (m_penX + w + 1 > kSize) { // next row
        m_penX = 1;
        m_penY += m_rowHeight + 1;
        m_rowHeight = 0;
    }
    if (m_penY + h + 1 > kSize) return false;
    x = m_penX;
    y = m_penY;
    m_penX += w + 1;
    m_rowHeight = std::max(m_rowHeight, h);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(const std::shared_ptr<FontMetrics>& metrics, float pixelSize,
                                           char32_t codepoint) {
    if (!metrics) return nullptr;
    // Sizes are kept to quarter pixels so a label that changes size slightly shares glyphs.
    int quarter = std::max(1, static_cast<int>(std::lround(pixelSize * 4.0f)));
    auto key = std::make_tuple(metrics.get(), quarter, codepoint);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return &it->second;
    Font* font = fontFor(metrics);
    if (!font) return nullptr;
    float scale = stbtt_ScaleForMappingEmToPixels(&font->info, static_cast<float>(quarter) * 0.25f);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int cp = static_cast<int>(codepoint);
    stbtt_GetCodepointBitmapBox(&font->info, cp, scale, scale, &x0, &y0, &x1, &y1);
    Glyph g;
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
        int x = 0, y = 0;
        if (!place(w, h, x, y)) {
            restart();
            if (!place(w, h, x, y)) return nullptr; // larger than the whole atlas
        }
        std::vector<uint8_t> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h));
        stbtt_MakeCodepointBitmap(&font->info, bitmap.data(), w, h, w, scale, scale, cp);
        // stb rows run top to bottom; the atlas keeps GL's bottom-up order.
        for (int row = 0; row < h; ++row)
            std::memcpy(&m_pixels[static_cast<size_t>(y + h - 1 - row) * kSize + static_cast<size_t>(x)],
                        &bitmap[static_cast<size_t>(row) * static_cast<size_t>(w)], static_cast<size_t>(w));
        m_dirty = true;
        float k = 1.0f / static_cast<float>(kSize);
        g.uv = {static_cast<float>(x) * k, static_cast<float>(y) * k, static_cast<float>(x + w) * k,
                static_cast<float>(y + h) * k};
        g.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
    }
    return &(m_glyphs[key] = g);
}

GlTexture* GlyphAtlas::gpuTexture() {
    if (!GlContext::alive()) return nullptr;
    if (!m_texture.valid()) {
        m_texture.create2D(kSize, kSize, GlTexture::Format::R8, m_pixels.data(), true, false);
        m_dirty = false;
    } else if (m_dirty) {
        m_texture.update2D(0, 0, kSize, kSize, m_pixels.data());
        m_dirty = false;
    }
    return &m_texture;
}

} // namespace plat
