#pragma once
#include <glm/glm.hpp>

namespace pipette {

// A point given by a centre, a radius and an angle in degrees.
struct Polar {
    static constexpr float rad = 0.01745329238474369f; // degrees to radians
    static constexpr float ang = 57.2957763671875f;    // radians to degrees

    glm::vec2 center{0.0f};
    float radius = 0.0f;
    float angle = 0.0f;

    Polar() = default;
    Polar(glm::vec2 c, float r, float a) : center(c), radius(r), angle(a) {}
    // The polar form of `point` around `c`.
    Polar(glm::vec2 c, glm::vec2 point);

    // center + radius * (cos a, sin a): angles counted from the x axis.
    glm::vec2 ToVector2() const;
    // center + radius * (sin a, cos a): angles counted from the y axis.
    glm::vec2 ToVector2Start() const;
};

} // namespace pipette
