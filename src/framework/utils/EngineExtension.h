#pragma once
#include <glm/glm.hpp>

namespace pipette {

// Shortcuts on engine values and components.
class EngineExtension {
public:
    // Turned counter-clockwise by `degrees`.
    static glm::vec2 Rotate(glm::vec2 v, float degrees);
    static glm::vec2 XZ(glm::vec3 v) { return {v.x, v.z}; }
    static glm::vec3 UpdateXZ(glm::vec3 v, float x, float z) { return {x, v.y, z}; }
    static glm::vec2 Multiply(glm::vec2 a, glm::vec2 b) { return a * b; }
    static glm::vec3 Multiply(glm::vec3 a, glm::vec3 b) { return a * b; }
    static glm::vec4 SetAlpha(glm::vec4 c, float a) { return {c.r, c.g, c.b, a}; }
};

} // namespace pipette
