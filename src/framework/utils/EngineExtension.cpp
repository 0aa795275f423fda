#include "framework/utils/EngineExtension.h"

#include <cmath>

namespace pipette {

glm::vec2 EngineExtension::Rotate(glm::vec2 v, float degrees) {
    const float r = degrees * 0.017453292f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace pipette
