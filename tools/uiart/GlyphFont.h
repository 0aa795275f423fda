#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <stb_truetype.h>

// A TrueType font read for rasterising single glyphs as coverage masks.
class GlyphFont {
public:
    bool load(const std::string& file);
    bool has(uint32_t codepoint) const;
    struct Mask {
        std::vector<uint8_t> coverage;
        int width = 0, height = 0;
    };
    // The glyph scaled so that its larger side is `pixels` long.
    Mask render(uint32_t codepoint, float pixels) const;

private:
    std::string m_bytes;
    stbtt_fontinfo m_info{};
};
