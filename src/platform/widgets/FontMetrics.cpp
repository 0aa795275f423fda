/*
 * Reads a font held in memory through stb_truetype and measures text with it. fromBytes sets an
 * instance up in a fixed order: store the bytes, initialise the library on them, read the vertical
 * metrics and the scale, then fill the advance table. The measuring methods add up whole font
 * units and convert them with size / unitsPerEm at the end. decodeUtf8 needs no font and produces
 * the code points that width takes.
 */
#include "platform/widgets/FontMetrics.h"

#include <climits>
#include <vector>

// The renderer may carry its own copy of the library; ours stays private to this file.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "platform/base/Log.h"
#include "platform/content/Resources.h"

namespace plat {

// Text is laid out again every frame, and each character's advance and kerning with the next
// cost the font's tables three glyph lookups and a pass over its kerning lookups. The code points
// of most text are below 128: their advances are read once, and the kerning of each such pair the
// first time it is asked for; the rest still go to the tables.
struct FontMetrics::Impl {
    static constexpr char32_t kTable = 128;
    // Zero cannot mark an unread pair, because it is the normal answer for two characters without
    // kerning.
    static constexpr int kUnknown = INT_MIN;

    stbtt_fontinfo info;
    float unitsPerEm = 1000.0f;
    int ascent = 0, descent = 0, lineGap = 0;
    int advances[kTable] = {};
    std::vector<int> kerning = std::vector<int>(kTable * kTable, kUnknown);

    void readAdvances() {
        for (char32_t cp = 0; cp < kTable; ++cp) advances[cp] = readAdvance(cp);
    }
    int readAdvance(char32_t cp) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &adv, &lsb);
        return adv;
    }
    int advance(char32_t cp) { return cp < kTable ? advances[cp] : readAdvance(cp); }
    int kern(char32_t cp, char32_t next) {
        if (cp >= kTable || next >= kTable)
            return stbtt_GetCodepointKernAdvance(&info, static_cast<int>(cp), static_cast<int>(next));
        // One row of 128 per first character: 'A' (65) before 'V' (86) is entry 65 * 128 + 86 =
        // 8406. The const measuring methods fill this table too, so sharing a font between threads
        // needs a lock outside.
        int& k = kerning[cp * kTable + next];
        if (k == kUnknown) k = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(cp), static_cast<int>(next));
        return k;
    }
};

FontMetrics::~FontMetrics() = default;

std::shared_ptr<FontMetrics> FontMetrics::loadResource(Resources&, const std::string& path, const std::string& file) {
    auto bytes = Resources::readFile(file);
    if (!bytes) {
        Log::error("cannot read font " + path);
        return nullptr;
    }
    return fromBytes(std::move(*bytes), path);
}

std::shared_ptr<FontMetrics> FontMetrics::fromBytes(std::string bytes, const std::string& source) {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<FontMetrics> f(new FontMetrics());
    // The bytes move in before their address is taken, because the library's info keeps pointing
    // into them for as long as the font is used.
    f->m_bytes = std::move(bytes);
    f->m_impl = std::make_unique<Impl>();
    const auto* data = reinterpret_cast<const unsigned char*>(f->m_bytes.data());
    // Fewer than 12 bytes cannot hold the font header, so the library is not asked to read them.
    // Index 0 picks the first font of a collection.
    int offset = f->m_bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&f->m_impl->info, data, offset)) {
        Log::error("font " + source + " is not a TrueType font");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->m_impl->info, &f->m_impl->ascent, &f->m_impl->descent, &f->m_impl->lineGap);
    // The scale that makes one em one pixel is 1 / unitsPerEm, so its inverse gives the units:
    // 1/2048 becomes 2048. A scale of zero leaves the default and avoids the division.
    float scale = stbtt_ScaleForMappingEmToPixels(&f->m_impl->info, 1.0f);
    if (scale > 0.0f) f->m_impl->unitsPerEm = 1.0f / scale;
    f->m_impl->readAdvances();
    return f;
}

// A next of 0 means that nothing follows and skips kerning. With 2000 units per em, an advance of
// 1200 and kerning of -100 at size 20 give 1100 * 20 / 2000 = 11.
float FontMetrics::advance(char32_t cp, char32_t next, float size) const {
    int kern = next ? m_impl->kern(cp, next) : 0;
    return static_cast<float>(m_impl->advance(cp) + kern) * size / m_impl->unitsPerEm;
}

float FontMetrics::width(const std::u32string& line, float size) const {
    float w = 0.0f;
    for (size_t i = 0; i < line.size(); ++i) w += advance(line[i], i + 1 < line.size() ? line[i + 1] : 0, size);
    return w;
}

float FontMetrics::ascent(float size) const { return static_cast<float>(m_impl->ascent) * size / m_impl->unitsPerEm; }
float FontMetrics::descent(float size) const { return static_cast<float>(m_impl->descent) * size / m_impl->unitsPerEm; }
float FontMetrics::lineHeight(float size) const {
    // Descent is negative, so subtracting it adds its depth: 1900 - (-500) + 0 is 2400 units.
    return static_cast<float>(m_impl->ascent - m_impl->descent + m_impl->lineGap) * size / m_impl->unitsPerEm;
}

bool FontMetrics::hasGlyph(char32_t cp) const { return stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(cp)) != 0; }

std::u32string FontMetrics::decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // The lead byte tells how many continuation bytes follow; a stray continuation byte or an
        // impossible lead gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

} // namespace plat
