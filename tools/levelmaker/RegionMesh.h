#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "contentkit/MeshData.h"

namespace levelmaker {

// The meshes of one region, in the region object's own space (y up, picture in x-z).
class RegionMesh {
public:
    // A thin slab: the triangulated outline as the top face at height `top`, and walls down to 0.
    // `outline` is counter-clockwise in (x, z).
    static contentkit::MeshData slab(const std::vector<glm::dvec2>& outline, double top);
    // A ribbon of `width` centred on the outline, lying just above the slab with a raised middle
    // line so the border catches the light like a bead of paint.
    static contentkit::MeshData border(const std::vector<glm::dvec2>& outline, double top, double width,
                                       double lift, double ridge);
};

} // namespace levelmaker
