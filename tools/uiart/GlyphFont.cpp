/*
 * Holds a font file in memory and rasterises single glyphs through stb_truetype, whose
 * implementation is compiled here. load must succeed before has or render, because both read the
 * m_info it sets up, and m_info points into m_bytes, so those bytes must stay unchanged.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include "GlyphFont.h"

#include <algorithm>
#include <fstream>
#include <iterator>

bool GlyphFont::load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const unsigned char*>(m_bytes.data());
    return !m_bytes.empty() && stbtt_InitFont(&m_info, data, stbtt_GetFontOffsetForIndex(data, 0)) != 0;
}

bool GlyphFont::has(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&m_info, static_cast<int>(codepoint)) != 0;
}

GlyphFont::Mask GlyphFont::render(uint32_t codepoint, float pixels) const {
    Mask m;
    const int glyph = stbtt_FindGlyphIndex(&m_info, static_cast<int>(codepoint));
    int x0, y0, x1, y1;
    if (!glyph || !stbtt_GetGlyphBox(&m_info, glyph, &x0, &y0, &x1, &y1)) return m;
    // The box is in font units: 1000 by 500 at 92 pixels gives scale 0.092, about 92 by 46.
    const float scale = pixels / static_cast<float>(std::max(x1 - x0, y1 - y0));
    int ox, oy;
    unsigned char* bitmap = stbtt_GetGlyphBitmap(&m_info, scale, scale, glyph, &m.width, &m.height, &ox, &oy);
    if (!bitmap) return m;
    m.coverage.assign(bitmap, bitmap + m.width * m.height);
    stbtt_FreeBitmap(bitmap, nullptr);
    return m;
}
