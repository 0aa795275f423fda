/*
 * Builds round portraits from flat discs, strokes and arcs, each described by a Look. Clients
 * lists hand-made Looks and PeopleSkins computes its own from palettes; both tables are built on
 * the first call and kept for the rest of the run. Paint turns one Look into a canvas by passing
 * it through the layer helpers from back to front. The helpers share nothing but that canvas and
 * the placement constants, so the order of the calls alone decides what hides what.
 */
#include "PortraitPainter.h"

#include <cmath>

// Named apart from the emoji painter's helpers, which the batch build compiles in one file with these.
namespace portrait {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kMid = PortraitPainter::kSize * 0.5f;
// The face: everything is placed from these, so the features stay together.
constexpr glm::vec2 kHead{kMid, 185};
constexpr float kHeadRadius = 88;
constexpr glm::vec2 kLeftEye{158, 192}, kRightEye{226, 192};
const glm::vec4 kInk{0.20f, 0.16f, 0.22f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kGold{1.0f, 0.78f, 0.24f, 1.0f};
const glm::vec4 kCheek{1.0f, 0.50f, 0.50f, 0.40f};

// Alpha is kept, so a shaded opaque colour still covers fully.
glm::vec4 shade(const glm::vec4& c, float f) { return {glm::vec3(c) * f, c.a}; }

// A rectangle with slightly rounded corners, as a pile of short strokes.
void block(IconCanvas& c, glm::vec2 lo, glm::vec2 hi, const glm::vec4& colour) {
    const float w = 10.0f;
    // Rows 10 thick and 5 apart overlap, leaving no gaps, and the half-width insets keep the round
    // ends inside the box. For y from 12 to 108 the rows run 17, 22 and so on to 102. The 0.01
    // keeps rounding from dropping a row that lands on the limit.
    for (float y = lo.y + w * 0.5f; y <= hi.y - w * 0.5f + 0.01f; y += w * 0.5f)
        c.stroke({lo.x + w * 0.5f, y}, {hi.x - w * 0.5f, y}, w, colour);
}

// The head is painted over this, so only what sticks out remains visible: the disc at y 168 with
// radius 96 tops out at 72, the head at 185 - 88 = 97, which leaves a 25 pixel rim of hair on top.
void hairBehind(IconCanvas& c, const PortraitPainter::Look& l) {
    using Hair = PortraitPainter::Hair;
    const glm::vec4& h = l.hairColour;
    switch (l.hair) {
    case Hair::Long:
        c.disc({kMid, 168}, 96, h);
        break;
    case Hair::Bun:
        c.disc({kMid, 70}, 40, h);
        c.disc({kMid, 168}, 96, h);
        break;
    case Hair::Pigtails:
        for (float side : {-1.0f, 1.0f}) c.disc({kMid + side * 100, 214}, 40, h);
        c.disc({kMid, 168}, 96, h);
        break;
    case Hair::Curly:
        for (int i = 0; i <= 10; ++i) {
            // Screen y grows downwards, so angles from pi to 2 pi run over the top of the head,
            // from its left side to its right, in eleven overlapping curls.
            const float a = kPi + kPi * static_cast<float>(i) / 10.0f;
            c.disc(kHead + 96.0f * glm::vec2(std::cos(a), std::sin(a)), 30, h);
        }
        break;
    case Hair::Bald:
        for (float side : {-1.0f, 1.0f}) c.disc({kMid + side * 82, 168}, 26, h);
        break;
    case Hair::Cap:
        c.disc({kMid, 168}, 96, h);
        break;
    }
}

void hairInFront(IconCanvas& c, const PortraitPainter::Look& l) {
    using Hair = PortraitPainter::Hair;
    const glm::vec4& h = l.hairColour;
    switch (l.hair) {
    case Hair::Long:
    case Hair::Pigtails:
        // Bangs over the forehead.
        c.disc({150, 112}, 32, h);
        c.disc({kMid, 104}, 36, h);
        c.disc({234, 112}, 32, h);
        break;
    case Hair::Curly:
        for (float x : {136.0f, 172.0f, 212.0f, 248.0f}) c.disc({x, 112}, 24, h);
        break;
    case Hair::Cap:
        // Any hat leaves the parting out.
        if (l.hat == PortraitPainter::Hat::None) c.disc({214, 108}, 34, h); // a side parting
        break;
    case Hair::Bun:
    case Hair::Bald:
        break;
    }
    // The hair ties take hatColour whatever the hat is, so a Look with pigtails needs that colour
    // set even for Hat::None; the default has alpha 0 and would paint nothing.
    if (l.hair == Hair::Pigtails)
        for (float side : {-1.0f, 1.0f}) c.disc({kMid + side * 80, 198}, 11, l.hatColour);
}

// Long hair falls behind the shoulders, so it goes down before the body.
void hairDown(IconCanvas& c, const PortraitPainter::Look& l) {
    if (l.hair != PortraitPainter::Hair::Long) return;
    c.disc({kMid, 176}, 104, l.hairColour);
    // The stroke is 204 wide, so it spans x 90 to 294, and its round end reaches y 402, past the
    // bottom of the canvas.
    c.stroke({kMid, 190}, {kMid, 300}, 204, l.hairColour);
}

void body(IconCanvas& c, const PortraitPainter::Look& l) {
    // The centre lies below the canvas, so just the top of the disc shows, as shoulders starting
    // at y 278.
    c.disc({kMid, 478}, 200, l.shirt);
    if (l.stripes)
        for (float y : {300.0f, 334.0f, 368.0f}) c.stroke({0, y}, {static_cast<float>(PortraitPainter::kSize), y}, 12, kWhite);
    // Neck, then a collar that opens under the chin.
    c.stroke({kMid, 240}, {kMid, 276}, 58, shade(l.skin, 0.9f));
    if (l.hat != PortraitPainter::Hat::TopHat) {
        // Angles between 0 and pi lie below the centre. The neck's round end reaches y 276 + 29 =
        // 305, and this arc, 10 wide around y 303 at its lowest, covers that edge.
        c.arc({kMid, 270}, 33, 0.05f * kPi, 0.95f * kPi, 10, shade(l.shirt, 0.85f)); // the neckline
    } else { // a white collar and a bow tie
        c.stroke({156, 282}, {kMid, 314}, 16, kWhite);
        c.stroke({228, 282}, {kMid, 314}, 16, kWhite);
        const glm::vec4 red{0.85f, 0.22f, 0.25f, 1.0f};
        c.stroke({kMid - 26, 304}, {kMid + 26, 324}, 18, red);
        c.stroke({kMid - 26, 324}, {kMid + 26, 304}, 18, red);
        c.disc({kMid, 314}, 10, shade(red, 0.85f));
    }
}

void head(IconCanvas& c, const PortraitPainter::Look& l) {
    // Ears centred on the edge of the head stick out 19 pixels. They end at y 217, so the earrings
    // at 226 with radius 8 hang just beneath them.
    for (float side : {-1.0f, 1.0f}) c.disc({kMid + side * kHeadRadius, 198}, 19, l.skin);
    c.disc(kHead, kHeadRadius, l.skin);
    if (l.earrings)
        for (float side : {-1.0f, 1.0f}) c.disc({kMid + side * (kHeadRadius + 2), 226}, 8, l.hair == PortraitPainter::Hair::Bun ? kWhite : kGold);
}

void face(IconCanvas& c, const PortraitPainter::Look& l) {
    // Beard and goatee go down first, so that the mouth, nose and moustache painted later stay
    // visible on top of them.
    if (l.beard) {
        const glm::vec4& h = l.hairColour;
        c.disc({kMid, 250}, 60, h);
        for (float side : {-1.0f, 1.0f}) c.disc({kMid + side * 56, 226}, 32, h);
    }
    if (l.goatee) c.disc({kMid, 266}, 18, l.hairColour);
    if (l.blush)
        for (float side : {-1.0f, 1.0f}) c.disc({kMid + side * 52, 226}, 16, kCheek);
    if (l.hat != PortraitPainter::Hat::Beanie) // its band sits on the brows
        for (glm::vec2 e : {kLeftEye, kRightEye}) c.arc(e + glm::vec2(0, 14), 36, 1.32f * kPi, 1.68f * kPi, 7, shade(l.hairColour, 0.8f));
    for (glm::vec2 e : {kLeftEye, kRightEye}) {
        c.disc(e, 11, kInk);
        c.disc(e + glm::vec2(-3.5f, -4.0f), 3.5f, kWhite);
    }
    c.disc({kMid, 216}, 8, shade(l.skin, 0.85f)); // nose
    const float mouthY = 222;
    if (l.beard) {
        // A bearded mouth is smaller and reddish, since the dark ink of the other one would be
        // hard to see against dark hair.
        c.arc({kMid, mouthY + 4}, 20, 0.15f * kPi, 0.85f * kPi, 8, {0.55f, 0.20f, 0.22f, 1.0f});
    } else {
        c.arc({kMid, mouthY}, 30, 0.2f * kPi, 0.8f * kPi, 8, kInk);
    }
    if (l.mustache) {
        const glm::vec4 m = l.hat == PortraitPainter::Hat::TopHat ? l.hairColour : shade(l.hairColour, 0.9f);
        // The top hat also selects the waxed moustache here and the bow tie in body, so giving a
        // Look this hat changes more than its headwear.
        if (l.hat == PortraitPainter::Hat::TopHat) { // waxed, turned up at the ends
            for (float side : {-1.0f, 1.0f}) c.stroke({kMid, 236}, {kMid + side * 34, 224}, 14, m);
        } else {
            c.stroke({170, 234}, {214, 234}, 18, m);
        }
    }
    if (l.glasses) {
        const glm::vec4 frame{0.25f, 0.22f, 0.30f, 1.0f};
        for (glm::vec2 e : {kLeftEye, kRightEye}) c.arc(e, 25, 0.0f, 2.0f * kPi, 6, frame);
        // The bridge spans the gap between the rings, whose centre lines reach x 158 + 25 = 183
        // and 226 - 25 = 201.
        c.stroke({184, 190}, {200, 190}, 6, frame);
    }
    if (l.monocle) {
        c.arc(kRightEye, 25, 0.0f, 2.0f * kPi, 6, kGold);
        c.arc({262, 250}, 40, -0.5f * kPi, 0.6f * kPi, 3, kGold); // its chain
    }
}

void hat(IconCanvas& c, const PortraitPainter::Look& l) {
    const glm::vec4& h = l.hatColour;
    switch (l.hat) {
    case PortraitPainter::Hat::Beanie:
        // The pompom comes before the crown, whose top at y 34 hides its lower part.
        c.disc({kMid, 30}, 22, kWhite);
        c.disc({kMid, 104}, 70, h);
        c.stroke({118, 146}, {266, 146}, 40, shade(h, 0.85f));
        break;
    case PortraitPainter::Hat::TopHat:
        block(c, {142, 12}, {242, 108}, h);
        block(c, {142, 82}, {242, 100}, {0.85f, 0.22f, 0.25f, 1.0f});
        // The brim comes last and covers the lower ends of the crown and its red band.
        c.stroke({108, 110}, {276, 110}, 18, h);
        break;
    case PortraitPainter::Hat::Beret:
        c.stroke({kMid + 2, 40}, {kMid + 8, 24}, 10, h);
        c.disc({176, 96}, 64, h);
        c.stroke({128, 146}, {244, 146}, 14, shade(h, 0.8f));
        break;
    case PortraitPainter::Hat::Bow:
        c.disc({236, 96}, 24, h);
        c.disc({282, 96}, 24, h);
        c.disc({259, 96}, 12, shade(h, 0.85f));
        break;
    case PortraitPainter::Hat::None:
        break;
    }
}

glm::vec4 rgb(unsigned v) {
    // Each byte is just divided by 255, with no gamma step, so 0xFF7A59 becomes about 1.0, 0.478,
    // 0.349. writePng multiplies by 255 again, so an opaque colour keeps its bytes.
    return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1.0f};
}

} // namespace
} // namespace portrait

const std::vector<PortraitPainter::Look>& PortraitPainter::Clients() {
    using portrait::rgb;
    static const std::vector<Look> clients = [] {
        std::vector<Look> v;
        // Every client assigns a whole new Look to l, which resets the hat and the flags, so
        // nothing carries over from the one before. The name becomes the PNG's file name and has
        // to be unique.
        Look l{};
        // An art lover with long auburn hair and gold earrings.
        l = Look{"Client1", rgb(0xFFCCD2), rgb(0xFFDCBD), rgb(0xA8472A), Hair::Long, rgb(0x33A384)};
        l.earrings = l.blush = true;
        v.push_back(l);
        // A professor: bald, round glasses, a grey moustache.
        l = Look{"Client2", rgb(0xB8D9F7), rgb(0xF5CCA8), rgb(0x9E9EA8), Hair::Bald, rgb(0x8C664D)};
        l.glasses = l.mustache = true;
        v.push_back(l);
        // A student with dark curls.
        l = Look{"Client3", rgb(0xB3EBD1), rgb(0x9E6B47), rgb(0x291F1A), Hair::Curly, rgb(0xFFC740)};
        v.push_back(l);
        // A grandmother with a white bun, glasses and pearls.
        l = Look{"Client4", rgb(0xDBCCF5), rgb(0xFCD6C2), rgb(0xE6E6EB), Hair::Bun, rgb(0x8F66B3)};
        // With the Bun style, head paints the earrings white instead of gold, which makes the
        // pearls.
        l.glasses = l.earrings = l.blush = true;
        v.push_back(l);
        // A bearded man in a red beanie.
        l = Look{"Client5", rgb(0xFFD6A8), rgb(0xEDBD94), rgb(0x734729), Hair::Cap, rgb(0x2E99A8)};
        l.hat = Hat::Beanie;
        l.hatColour = rgb(0xDB4242);
        l.beard = l.mustache = true;
        v.push_back(l);
        // A girl with pigtails and a yellow bow.
        l = Look{"Client6", rgb(0xBDE0FF), rgb(0xCC946B), rgb(0x1F1A1F), Hair::Pigtails, rgb(0xFF7A59)};
        l.hat = Hat::Bow;
        l.hatColour = rgb(0xFFCC33);
        l.blush = true;
        v.push_back(l);
        // A gentleman collector: top hat, monocle, waxed moustache.
        l = Look{"Client7", rgb(0xFAE08C), rgb(0xFAD1B3), rgb(0x4D474D), Hair::Cap, rgb(0x383D5C)};
        l.hat = Hat::TopHat;
        l.hatColour = rgb(0x2E2B38);
        l.monocle = l.mustache = true;
        v.push_back(l);
        // A painter in a beret and a striped shirt.
        l = Look{"Client8", rgb(0x9EDBD6), rgb(0x66422E), rgb(0x1A1414), Hair::Cap, rgb(0x2B3A67)};
        l.hat = Hat::Beret;
        l.hatColour = rgb(0xCC3352);
        l.goatee = l.stripes = true;
        v.push_back(l);
        return v;
    }();
    return clients;
}

const std::vector<PortraitPainter::Look>& PortraitPainter::PeopleSkins() {
    using portrait::rgb;
    // Mixed from short palettes with strides that share no factor with their lengths, so
    // neighbouring skins never share a background, a hair style or a shirt.
    static const std::vector<Look> skins = [] {
        const unsigned backgrounds[] = {0xFFD6A8, 0xB8D9F7, 0xB3EBD1, 0xFFCCD2, 0xDBCCF5, 0xFAE08C, 0x9EDBD6};
        const unsigned faces[] = {0xFFDCBD, 0x9E6B47, 0xF5CCA8, 0x66422E, 0xEDBD94, 0xCC946B};
        const unsigned hairs[] = {0x291F1A, 0xA8472A, 0xE6C25C, 0x734729, 0x9E9EA8};
        const unsigned shirts[] = {0x33A384, 0xFF7A59, 0x2B3A67, 0x8F66B3, 0xFFC740, 0x2E99A8, 0xDB4242};
        const Hair styles[] = {Hair::Cap, Hair::Long, Hair::Curly, Hair::Bun, Hair::Pigtails, Hair::Bald};
        const Hat hats[] = {Hat::None, Hat::Beanie, Hat::None, Hat::Beret, Hat::None, Hat::TopHat, Hat::Bow};
        const unsigned hatColours[] = {0xDB4242, 0x2E2B38, 0xCC3352, 0xFFCC33};
        // There must be at least kPeopleSkins names, because the loop indexes them directly with
        // i.
        static const char* const names[] = {"Skin01", "Skin02", "Skin03", "Skin04", "Skin05", "Skin06",
                                            "Skin07", "Skin08", "Skin09", "Skin10", "Skin11", "Skin12",
                                            "Skin13", "Skin14", "Skin15", "Skin16", "Skin17", "Skin18"};
        std::vector<Look> v;
        for (int i = 0; i < kPeopleSkins; ++i) {
            // Background and hair style repeat together only after 7 * 6 = 42 skins, so no two of
            // the 18 share both. For i = 10 the picks are background 3, face 50 % 6 = 2, hair
            // colour 30 % 5 = 0, style 4 and shirt 30 % 7 = 2.
            Look l{names[i], rgb(backgrounds[i % 7]), rgb(faces[(i * 5) % 6]), rgb(hairs[(i * 3) % 5]),
                   styles[i % 6], rgb(shirts[(i * 3) % 7])};
            l.hat = hats[(i * 4) % 7];
            // Set even when there is no hat, because the pigtail ties use it.
            l.hatColour = rgb(hatColours[i % 4]);
            l.glasses = i % 4 == 1;
            // Index 10 is Skin11: its hat index 40 % 7 = 5 is the top hat, and 10 % 4 = 2 gives it
            // no glasses to clash with.
            l.monocle = i == 10;
            const bool longHair = l.hair == Hair::Long || l.hair == Hair::Pigtails || l.hair == Hair::Bun;
            // The styles follow i % 6, so Curly (2) and Bald (5) leave remainder 2 and get beard
            // and moustache, while Cap (0) gets neither. Reordering styles changes who is bearded.
            l.beard = !longHair && i % 3 == 2;
            l.mustache = !longHair && i % 3 != 0;
            l.earrings = longHair && i % 2 == 0;
            l.blush = longHair || i % 5 == 0;
            l.stripes = i % 4 == 3;
            v.push_back(l);
        }
        return v;
    }();
    return skins;
}

IconCanvas PortraitPainter::Paint(const Look& look) {
    using namespace portrait;
    IconCanvas c(kSize);
    c.disc(glm::vec2(kMid), kMid, look.background);
    // A soft lighter ring behind the head keeps dark hair apart from the background.
    c.disc(kHead, 130, {1.0f, 1.0f, 1.0f, 0.25f});
    hairDown(c, look);
    body(c, look);
    // This follows body so the hair lies over the shoulders, and precedes head so the face covers
    // its middle.
    hairBehind(c, look);
    head(c, look);
    face(c, look);
    hairInFront(c, look);
    hat(c, look);
    // Clipping comes last because shoulders and long hair run past the circle. The radius is one
    // less than the background's, which is still fully opaque where the clip reaches zero, so the
    // clip alone shapes the soft rim.
    c.clipToDisc(glm::vec2(kMid), kMid - 1.0f);
    return c;
}
