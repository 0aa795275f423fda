#pragma once
#include <glm/glm.hpp>

namespace plat {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 point(float distance) const { return origin + direction * distance; }
};

} // namespace plat
