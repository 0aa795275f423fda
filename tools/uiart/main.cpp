// Writes the icon sprites of the settings screens into <content>/UI/Sprites: a round tile with a
// Font Awesome glyph, bright when the setting is on, greyed and struck through when it is off.
#include <cstdio>
#include <string>

#include "GlyphFont.h"
#include "IconCanvas.h"

namespace {

constexpr int kSize = 192;
const glm::vec4 kOnTile{0.18f, 0.77f, 0.71f, 1.0f};   // the screens' teal
const glm::vec4 kOnGlyph{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kOffTile{0.87f, 0.84f, 0.80f, 1.0f};  // warm grey
const glm::vec4 kOffGlyph{0.55f, 0.52f, 0.48f, 1.0f};

constexpr uint32_t kVolumeUp = 0xF028;
constexpr uint32_t kVolumeOff = 0xF026;
constexpr uint32_t kMobile = 0xF10B;

void glyphAt(IconCanvas& c, const GlyphFont& font, uint32_t codepoint, float pixels, glm::vec2 centre,
             const glm::vec4& colour) {
    GlyphFont::Mask m = font.render(codepoint, pixels);
    c.mask(m.coverage, m.width, m.height,
           glm::ivec2(static_cast<int>(centre.x - m.width * 0.5f), static_cast<int>(centre.y - m.height * 0.5f)), colour);
}

IconCanvas tile(bool on) {
    IconCanvas c(kSize);
    c.disc(glm::vec2(kSize * 0.5f), kSize * 0.5f - 2.0f, on ? kOnTile : kOffTile);
    return c;
}

void strikeThrough(IconCanvas& c) {
    // A tile-coloured gap under the line keeps it readable over the glyph.
    c.stroke({52, 52}, {140, 140}, 22, kOffTile);
    c.stroke({52, 52}, {140, 140}, 10, kOffGlyph);
}

IconCanvas sound(const GlyphFont& font, bool on) {
    IconCanvas c = tile(on);
    if (on) {
        glyphAt(c, font, kVolumeUp, 92, {kSize * 0.5f + 4, kSize * 0.5f}, kOnGlyph);
    } else {
        glyphAt(c, font, kVolumeOff, 80, {kSize * 0.5f - 14, kSize * 0.5f}, kOffGlyph);
        strikeThrough(c);
    }
    return c;
}

IconCanvas vibrate(const GlyphFont& font, bool on) {
    IconCanvas c = tile(on);
    const glm::vec4 ink = on ? kOnGlyph : kOffGlyph;
    glyphAt(c, font, kMobile, 92, glm::vec2(kSize * 0.5f), ink);
    if (on) {
        // The buzz: two short strokes on each side of the phone.
        for (float side : {-1.0f, 1.0f}) {
            c.stroke({96 + side * 46, 78}, {96 + side * 46, 114}, 9, ink);
            c.stroke({96 + side * 62, 86}, {96 + side * 62, 106}, 9, ink);
        }
    } else {
        strikeThrough(c);
    }
    return c;
}

} // namespace

int main(int argc, char** argv) {
    std::string content = "content";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--content") content = argv[i + 1];
    GlyphFont font;
    if (!font.load(content + "/Fonts/FontAwesome.ttf")) {
        std::fprintf(stderr, "uiart: cannot read %s/Fonts/FontAwesome.ttf\n", content.c_str());
        return 1;
    }
    for (uint32_t cp : {kVolumeUp, kVolumeOff, kMobile})
        if (!font.has(cp)) {
            std::fprintf(stderr, "uiart: the icon font has no glyph U+%04X\n", cp);
            return 1;
        }
    const std::string dir = content + "/UI/Sprites/";
    struct Out {
        const char* name;
        IconCanvas canvas;
    };
    const Out outputs[] = {{"SoundOn", sound(font, true)},
                           {"SoundOff", sound(font, false)},
                           {"VibrateOn", vibrate(font, true)},
                           {"VibrateOff", vibrate(font, false)}};
    for (const Out& o : outputs)
        if (!o.canvas.writePng(dir + o.name + ".png")) {
            std::fprintf(stderr, "uiart: cannot write %s%s.png\n", dir.c_str(), o.name);
            return 1;
        }
    std::printf("uiart: wrote %zu sprites to %s\n", sizeof outputs / sizeof outputs[0], dir.c_str());
    return 0;
}
