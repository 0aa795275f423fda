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
    const float width = 1.6f, gap = 0.02f, halfDepth = 10.0f, kThickness = 0.4f;
    float x = -planks * width * 0.5f;
    for (int i = 0; i < planks; ++i, x += width) {
        // Plank ends are staggered a little so the top does not read as one slab.
        float shift = (i % 3) * 0.7f - 0.7f;
        plank(m, x + gap * 0.5f, x + width - gap * 0.5f, -halfDepth + shift, halfDepth + shift, kThickness, 0.03f);
    }
    // The floor of the gaps. Without it the gap straight under the camera (the middle of the
    // screen) shows the sky through the table as a bright line. Seen from above, its vertices
    // carry the plank sides' normal so it reads as the same shadowed wood.
    const float edge = planks * width * 0.5f, floorY = -kThickness + 0.01f;
    const glm::vec3 side(1, 0, 0), up(0, 1, 0);
    int a = m.addVertex({-edge, floorY, -halfDepth - 1.0f}, side), b = m.addVertex({edge, floorY, -halfDepth - 1.0f}, side),
        c = m.addVertex({edge, floorY, halfDepth + 1.0f}, side), d = m.addVertex({-edge, floorY, halfDepth + 1.0f}, side);
    m.addTriangle(a, b, c, up);
    m.addTriangle(a, c, d, up);
    return m;
}

} // namespace artgen
