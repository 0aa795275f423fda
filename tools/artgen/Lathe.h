#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "contentkit/MeshData.h"

namespace artgen {

// Surfaces of revolution about the y axis, for the round parts of the dropper.
class Lathe {
public:
    // `profile` lists (radius, y) from bottom to top; a radius of 0 closes the surface there.
    // Normals are smooth around the axis and along the profile, facing away from the axis.
    static contentkit::MeshData revolve(const std::vector<glm::vec2>& profile, int segments);
};

} // namespace artgen
