// Writes the icon sprites of the screens: for the settings pop-up a round tile with a Font Awesome
// glyph, bright when the setting is on, greyed and struck through when it is off; for the
// success screen five cheering emoji faces; for the bidding screen the clients' portraits; for the
// gift box scene the box, its lid and its rays; for the shop the picture of a skin not yet owned;
// for the skin reward the people the skins dress the painter as.
//   uiart --content DIR [--out DIR]     (the font from DIR/Fonts; sprites to UI/Sprites and
//                                        Skin/PeopleSkinUI under DIR, or under --out)
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "GiftBoxArt.h"
#include "GlyphFont.h"
#include "IconCanvas.h"
#include "PortraitPainter.h"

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

// ---- emoji faces (kEmoji square) --------------------------------------------------------------

constexpr int kEmoji = 256;
constexpr float kPi = 3.14159265f;
const glm::vec4 kFaceRim{0.96f, 0.62f, 0.13f, 1.0f};
const glm::vec4 kFace{1.0f, 0.80f, 0.27f, 1.0f};
const glm::vec4 kFaceInk{0.36f, 0.22f, 0.13f, 1.0f};
const glm::vec4 kBlush{1.0f, 0.55f, 0.45f, 0.55f};
const glm::vec4 kHeartRed{0.93f, 0.25f, 0.32f, 1.0f};
const glm::vec4 kStarOrange{1.0f, 0.50f, 0.12f, 1.0f};
constexpr glm::vec2 kLeftEye{92, 108}, kRightEye{164, 108};
constexpr uint32_t kHeart = 0xF004;
constexpr uint32_t kStar = 0xF005;

IconCanvas face(bool blush) {
    IconCanvas c(kEmoji);
    const glm::vec2 mid(kEmoji * 0.5f);
    c.disc(mid, kEmoji * 0.5f - 4.0f, kFaceRim);
    c.disc(mid, kEmoji * 0.5f - 14.0f, kFace);
    if (blush)
        for (float x : {64.0f, 192.0f}) c.disc({x, 158}, 20, kBlush);
    return c;
}

void dotEyes(IconCanvas& c) {
    for (glm::vec2 e : {kLeftEye, kRightEye}) c.disc(e, 16, kFaceInk);
}

void smile(IconCanvas& c, float width = 14) { c.arc({128, 128}, 66, 0.22f * kPi, 0.78f * kPi, width, kFaceInk); }

// A laughing mouth: the dark opening under a flat upper lip.
void openMouth(IconCanvas& c) {
    for (float r = 8; r <= 62; r += 6) c.arc({128, 150}, r, 0.0f, kPi, 10, kFaceInk);
    c.stroke({66, 150}, {190, 150}, 12, kFaceInk);
    c.disc({128, 196}, 14, kHeartRed);
}

IconCanvas grin(const GlyphFont&) {
    IconCanvas c = face(true);
    dotEyes(c);
    smile(c);
    return c;
}

IconCanvas heartEyes(const GlyphFont& font) {
    IconCanvas c = face(false);
    for (glm::vec2 e : {kLeftEye, kRightEye}) glyphAt(c, font, kHeart, 58, e, kHeartRed);
    smile(c);
    return c;
}

IconCanvas starEyes(const GlyphFont& font) {
    IconCanvas c = face(false);
    for (glm::vec2 e : {kLeftEye, kRightEye}) glyphAt(c, font, kStar, 62, e, kStarOrange);
    openMouth(c);
    return c;
}

IconCanvas wink(const GlyphFont&) {
    IconCanvas c = face(true);
    c.disc(kLeftEye, 16, kFaceInk);
    c.arc(kRightEye + glm::vec2(0, 12), 20, 1.15f * kPi, 1.85f * kPi, 11, kFaceInk);
    smile(c);
    return c;
}

IconCanvas cool(const GlyphFont&) {
    IconCanvas c = face(false);
    const glm::vec4 lens{0.17f, 0.16f, 0.24f, 1.0f};
    for (glm::vec2 e : {kLeftEye, kRightEye}) c.disc(e, 30, lens);
    c.stroke(kLeftEye + glm::vec2(-30, -10), kRightEye + glm::vec2(30, -10), 10, lens);
    for (glm::vec2 e : {kLeftEye, kRightEye}) c.stroke(e + glm::vec2(-14, -12), e + glm::vec2(-4, -20), 6, {1, 1, 1, 0.6f});
    smile(c, 12);
    return c;
}

// ---- shop -----------------------------------------------------------------------------------

constexpr int kSkinIcon = 256; // the size of the skin icons it stands in for
constexpr uint32_t kCar = 0xF1B9;
constexpr uint32_t kLock = 0xF023;

// A skin not yet owned: a flat grey car with a padlock badge on its corner.
IconCanvas lockedSkin(const GlyphFont& font) {
    IconCanvas c(kSkinIcon);
    glyphAt(c, font, kCar, 150, {128, 124}, {0.80f, 0.76f, 0.71f, 1.0f});
    c.disc({184, 178}, 42, {1, 1, 1, 1}); // a ring of the white cell around the badge
    c.disc({184, 178}, 34, {0.55f, 0.52f, 0.48f, 1.0f});
    glyphAt(c, font, kLock, 40, {184, 176}, {1, 1, 1, 1});
    return c;
}

} // namespace

int main(int argc, char** argv) {
    std::string content = "content", out;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--content") content = argv[i + 1];
        if (std::string(argv[i]) == "--out") out = argv[i + 1];
    }
    GlyphFont font;
    if (!font.load(content + "/Fonts/FontAwesome.ttf")) {
        std::fprintf(stderr, "uiart: cannot read %s/Fonts/FontAwesome.ttf\n", content.c_str());
        return 1;
    }
    for (uint32_t cp : {kVolumeUp, kVolumeOff, kMobile, kHeart, kStar, kCar, kLock})
        if (!font.has(cp)) {
            std::fprintf(stderr, "uiart: the icon font has no glyph U+%04X\n", cp);
            return 1;
        }
    // --out names a folder laid out like the content folder, so a check can regenerate into it.
    const std::string root = out.empty() ? content : out;
    const std::string dir = root + "/UI/Sprites/";
    const std::string skinDir = root + "/Skin/PeopleSkinUI/";
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    std::filesystem::create_directories(skinDir, made);
    struct Out {
        const char* name;
        IconCanvas canvas;
    };
    const Out outputs[] = {{"SoundOn", sound(font, true)},
                           {"SoundOff", sound(font, false)},
                           {"VibrateOn", vibrate(font, true)},
                           {"VibrateOff", vibrate(font, false)},
                           {"EmojiGrin", grin(font)},
                           {"EmojiHeartEyes", heartEyes(font)},
                           {"EmojiStarEyes", starEyes(font)},
                           {"EmojiWink", wink(font)},
                           {"EmojiCool", cool(font)},
                           {"GiftBox", GiftBoxArt::Box()},
                           {"GiftLid", GiftBoxArt::Lid()},
                           {"RewardRays", GiftBoxArt::Rays()},
                           {"ShopLocked", lockedSkin(font)}};
    for (const Out& o : outputs)
        if (!o.canvas.writePng(dir + o.name + ".png")) {
            std::fprintf(stderr, "uiart: cannot write %s%s.png\n", dir.c_str(), o.name);
            return 1;
        }
    for (const PortraitPainter::Look& client : PortraitPainter::Clients())
        if (!PortraitPainter::Paint(client).writePng(dir + client.name + ".png")) {
            std::fprintf(stderr, "uiart: cannot write %s%s.png\n", dir.c_str(), client.name);
            return 1;
        }
    for (const PortraitPainter::Look& person : PortraitPainter::PeopleSkins())
        if (!PortraitPainter::Paint(person).writePng(skinDir + person.name + ".png")) {
            std::fprintf(stderr, "uiart: cannot write %s%s.png\n", skinDir.c_str(), person.name);
            return 1;
        }
    std::printf("uiart: wrote %zu sprites to %s and %zu to %s\n",
                sizeof outputs / sizeof outputs[0] + PortraitPainter::Clients().size(), dir.c_str(),
                PortraitPainter::PeopleSkins().size(), skinDir.c_str());
    return 0;
}
