#pragma once
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Resources;

// The horizontal metrics of a TrueType font (advances, kerning, ascent and descent), read on
// the CPU so that text can be measured and laid out without a graphics context. Sizes are the
// em size in UI units.
class FontMetrics {
public:
    static std::vector<std::string> resourceExtensions() { return {".ttf", ".otf", ""}; }
    static std::shared_ptr<FontMetrics> loadResource(Resources& resources, const std::string& path,
                                                     const std::string& file);
    // Null (with an error line) when the bytes are not a font.
    static std::shared_ptr<FontMetrics> fromBytes(std::string bytes, const std::string& source);
    ~FontMetrics();

    float advance(char32_t codepoint, char32_t next, float size) const; // includes kerning with next
    float width(const std::u32string& line, float size) const;
    float ascent(float size) const;
    float descent(float size) const; // negative: below the baseline
    float lineHeight(float size) const;
    bool hasGlyph(char32_t codepoint) const;
    const std::string& bytes() const { return m_bytes; } // for glyph rasterisers

    // Invalid sequences become U+FFFD, so measuring never fails on bad text.
    static std::u32string decodeUtf8(const std::string& text);

private:
    FontMetrics() = default;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_bytes;
};

} // namespace plat
