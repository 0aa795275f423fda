/*
 * Converts between points and polar form. ToVector2 undoes the point constructor; ToVector2Start
 * does not, as it swaps sine and cosine.
 */
#include "framework/utils/Polar.h"

#include <cmath>

namespace pipette {

Polar::Polar(glm::vec2 c, glm::vec2 point) : center(c) {
    glm::vec2 d = point - c;
    radius = glm::length(d);
    // Ranges from -180 to 180: a point straight above the centre gives 90.
    angle = std::atan2(d.y, d.x) * ang;
}

glm::vec2 Polar::ToVector2() const {
    float a = angle * rad;
    return center + radius * glm::vec2(std::cos(a), std::sin(a));
}

glm::vec2 Polar::ToVector2Start() const {
    float a = angle * rad;
    return center + radius * glm::vec2(std::sin(a), std::cos(a));
}

} // namespace pipette
