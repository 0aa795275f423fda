#include "artgen/TableBuilder.h"

namespace artgen {
namespace {
void plank(contentkit::MeshData& m, float x0, float x1, float z0, float z1, float thickness, float bevel) {
    const float y = 0.0f, yb = -bevel, y1 = -thickness;
    const glm::vec3 up(0, 1, 0);
    // Top, inset by the bevel.
    m.addFlatQuad({x0 + bevel, y, z0 + bevel}, {x1 - bevel, y, z0 + bevel}, {x1 - bevel, y, z1 - bevel}, {x0 + bevel, y, z1 - bevel}, up);
    // Four bevels.
    m.addFlatQuad({x0, yb, z0}, {x1, yb, z0}, {x1 - bevel, y, z0 + bevel}, {x0 + bevel, y, z0 + bevel}, {0, 1, -1});
    m.addFlatQuad({x1, yb, z1}, {x0, yb, z1}, {x0 + bevel, y, z1 - bevel}, {x1 - bevel, y, z1 - bevel}, {0, 1, 1});
    m.addFlatQuad({x0, yb, z1}, {x0, yb, z0}, {x0 + bevel, y, z0 + bevel}, {x0 + bevel, y, z1 - bevel}, {-1, 1, 0});
    m.addFlatQuad({x1, yb, z0}, {x1, yb, z1}, {x1 - bevel, y, z1 - bevel}, {x1 - bevel, y, z0 + bevel}, {1, 1, 0});
    // Sides.
    m.addFlatQuad({x0, y1, z0}, {x1, y1, z0}, {x1, yb, z0}, {x0, yb, z0}, {0, 0, -1});
    m.addFlatQuad({x1, y1, z1}, {x0, y1, z1}, {x0, yb, z1}, {x1, yb, z1}, {0, 0, 1});
    m.addFlatQuad({x0, y1, z1}, {x0, y1, z0}, {x0, yb, z0}, {x0, yb, z1}, {-1, 0, 0});
    m.addFlatQuad({x1, y1, z0}, {x1, y1, z1}, {x1, yb, z1}, {x1, yb, z0}, {1, 0, 0});
}
} // namespace

contentkit::MeshData TableBuilder::table() {
    contentkit::MeshData m;
    const int planks = 8;
    const float width = 1.6f, gap = 0.02f, halfDepth = 10.0f;
    float x = -planks * width * 0.5f;
    for (int i = 0; i < planks; ++i, x += width) {
        // Plank ends are staggered a little so the top does not read as one slab.
        float shift = (i % 3) * 0.7f - 0.7f;
        plank(m, x + gap * 0.5f, x + width - gap * 0.5f, -halfDepth + shift, halfDepth + shift, 0.4f, 0.03f);
    }
    return m;
}

} // namespace artgen
