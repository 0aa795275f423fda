#include "GiftBoxArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr float kFullTurn = 6.2831853f;
const glm::vec4 kGiftCoral{1.0f, 0.478f, 0.349f, 1.0f}; // the screens' coral
const glm::vec4 kGiftCoralShade{0.88f, 0.36f, 0.26f, 1.0f};
const glm::vec4 kGiftCoralLight{1.0f, 0.58f, 0.45f, 1.0f};
const glm::vec4 kGiftCoralInside{0.62f, 0.24f, 0.18f, 1.0f};
const glm::vec4 kGiftGold{1.0f, 0.761f, 0.235f, 1.0f}; // the coins' gold
const glm::vec4 kGiftGoldShade{0.90f, 0.60f, 0.12f, 1.0f};
const glm::vec4 kGiftShine{1.0f, 1.0f, 1.0f, 0.38f};
const glm::vec4 kGiftRayLight{1.0f, 0.93f, 0.62f, 1.0f};

// A coverage mask over the whole square from a function of the offset to its centre.
template <class F>
std::vector<uint8_t> giftRadialMask(F coverage) {
    const int n = GiftBoxArt::kGiftSize;
    std::vector<uint8_t> m(static_cast<size_t>(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const glm::vec2 d(x + 0.5f - n * 0.5f, y + 0.5f - n * 0.5f);
            m[static_cast<size_t>(y * n + x)] = static_cast<uint8_t>(std::lround(std::clamp(coverage(d), 0.0f, 1.0f) * 255.0f));
        }
    return m;
}

} // namespace

IconCanvas GiftBoxArt::Box() {
    IconCanvas c(kGiftSize);
    // The body; along its top the inside shows once the lid is off (and is the lid's shadow
    // before); a shaded foot; the ribbon down the middle.
    c.roundedRect({44, 118}, {212, 236}, 16, kGiftCoral);
    c.roundedRect({44, 118}, {212, 150}, 16, kGiftCoralInside);
    c.roundedRect({44, 134}, {212, 210}, 0, kGiftCoral);
    c.roundedRect({44, 204}, {212, 236}, 16, kGiftCoralShade);
    c.roundedRect({44, 204}, {212, 216}, 0, kGiftCoralShade);
    c.roundedRect({114, 118}, {142, 134}, 0, kGiftGoldShade);
    c.roundedRect({114, 134}, {142, 236}, 0, kGiftGold);
    c.roundedRect({114, 204}, {142, 236}, 0, kGiftGoldShade);
    c.stroke({60, 148}, {60, 190}, 8, kGiftShine);
    return c;
}

IconCanvas GiftBoxArt::Lid() {
    IconCanvas c(kGiftSize);
    // The bow first, so the lid's edge lies over the loops' feet.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 knot{128 + side * 6, 76}, tip{128 + side * 46, 50};
        c.stroke(knot, tip, 38, kGiftGoldShade);
        c.stroke(knot, tip, 28, kGiftGold);
        c.stroke(knot + (tip - knot) * 0.35f, knot + (tip - knot) * 0.8f, 9, kGiftGoldShade);
    }
    c.disc({128, 78}, 18, kGiftGoldShade);
    c.disc({128, 77}, 13, kGiftGold);
    // The lid overhangs the box a little on both sides, darker along its lower edge.
    c.roundedRect({32, 84}, {224, 128}, 12, kGiftCoralShade);
    c.roundedRect({32, 84}, {224, 119}, 12, kGiftCoralLight);
    c.roundedRect({110, 84}, {146, 128}, 0, kGiftGold);
    c.roundedRect({110, 119}, {146, 128}, 0, kGiftGoldShade);
    c.stroke({48, 96}, {92, 96}, 7, kGiftShine);
    return c;
}

IconCanvas GiftBoxArt::Rays() {
    IconCanvas c(kGiftSize);
    constexpr int kRays = 12;
    const float outer = kGiftSize * 0.5f - 2.0f;
    // Twelve wedges fading outwards, then a glow in the middle.
    c.mask(giftRadialMask([&](glm::vec2 d) {
               const float r = glm::length(d);
               if (r < 1.0f || r > outer) return 0.0f;
               const float step = kFullTurn / kRays;
               float a = std::fmod(std::atan2(d.y, d.x) + kFullTurn, step) - step * 0.5f;
               const float halfWidth = step * 0.22f;
               const float edge = (halfWidth - std::abs(a)) * r + 0.5f; // pixels inside the wedge's side
               return std::clamp(edge, 0.0f, 1.0f) * 0.75f * (1.0f - r / outer);
           }),
           kGiftSize, kGiftSize, {0, 0}, kGiftRayLight);
    c.mask(giftRadialMask([&](glm::vec2 d) {
               const float t = 1.0f - glm::length(d) / (outer * 0.72f);
               return t > 0.0f ? t * t * 0.85f : 0.0f;
           }),
           kGiftSize, kGiftSize, {0, 0}, kGiftRayLight);
    return c;
}
