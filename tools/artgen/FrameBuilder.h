#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "contentkit/MeshData.h"

namespace artgen {

// Picture frames: a moulding profile swept around the rectangle of the picture, with mitred
// corners and one flat normal per face (low-poly, so every bevel catches the light on its own).
class FrameBuilder {
public:
    struct Part {
        std::string name;                 // object and mesh name, e.g. "Moulding"
        std::vector<glm::vec2> profile;   // (distance out from the opening, height), inside edge first
        glm::vec4 colour;
        float reflectivity = 0.0f;        // how much of the surroundings the surface mirrors
    };
    struct Style {
        std::string name;                 // "Frame1" .. "Frame4"
        std::vector<Part> parts;
    };

    // Half extents of the opening: the 4 x 5.6 picture plus a small margin.
    static constexpr float kOpeningX = 2.1f, kOpeningZ = 2.9f;

    static contentkit::MeshData sweep(const std::vector<glm::vec2>& profile);
    // The paper behind the picture, just above the table.
    static contentkit::MeshData backing();
    static std::vector<Style> styles();
};

} // namespace artgen
