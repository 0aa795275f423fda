#pragma once
#include <cstdlib>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace pipette::test {

// Near a colour given as 0xRRGGBB, within a few steps per channel.
inline bool near(glm::u8vec4 p, unsigned rgb, int tolerance = 12) {
    const int want[3] = {int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)};
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(p[i]) - want[i]) > tolerance) return false;
    return true;
}

inline int brightness(glm::u8vec4 p) { return int(p.r) + int(p.g) + int(p.b); }

// Pixels near a colour in the square of half-size r around c.
inline int countNear(const plat::Image& img, glm::ivec2 c, int r, unsigned rgb, int tolerance = 40) {
    int n = 0;
    for (int y = c.y - r; y <= c.y + r; ++y)
        for (int x = c.x - r; x <= c.x + r; ++x) n += near(img.at(x, y), rgb, tolerance) ? 1 : 0;
    return n;
}

} // namespace pipette::test
