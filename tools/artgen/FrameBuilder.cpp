/*
 * Builds frame geometry by carrying a profile around the rectangular opening: each profile segment
 * becomes four flat quads, one per side. styles() only holds data; its part profiles are meant for
 * sweep(), and backing() is one sheet that fits every style because they share the opening.
 */
#include "artgen/FrameBuilder.h"

namespace artgen {
namespace {
glm::vec4 rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
} // namespace

contentkit::MeshData FrameBuilder::sweep(const std::vector<glm::vec2>& profile) {
    contentkit::MeshData m;
    // Corners of the ring at distance d, counter-clockwise seen from above, with the outward
    // direction of the side that starts at each corner.
    auto corner = [](int i, float d) {
        // Both half extents grow by the same d, so a corner moves out along a 45-degree diagonal
        // and neighbouring sides share their end points, which makes the mitre. At d = 0.42 the
        // first corner is (-2.52, 3.32).
        float x = kOpeningX + d, z = kOpeningZ + d;
        const glm::vec2 c[4] = {{-x, z}, {x, z}, {x, -z}, {-x, -z}};
        return c[i];
    };
    const glm::vec2 outward[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    // Testing k + 1 avoids unsigned wrap-around on an empty profile; fewer than two points give an
    // empty mesh.
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        glm::vec2 p = profile[k], q = profile[k + 1];
        glm::vec2 t = q - p;
        // This relies on profiles running from the inside out: a rise at the opening, t = (0,
        // 0.06), gives (-0.06, 0), facing the picture, and a step outwards gives a normal pointing
        // up. A reversed profile would turn every face around.
        glm::vec2 n(-t.y, t.x); // (out, up) normal of the profile segment
        for (int s = 0; s < 4; ++s) {
            glm::vec2 a0 = corner(s, p.x), b0 = corner((s + 1) % 4, p.x), a1 = corner(s, q.x), b1 = corner((s + 1) % 4, q.x);
            glm::vec3 facing(outward[s].x * n.x, n.y, outward[s].y * n.x);
            m.addFlatQuad({a0.x, p.y, a0.y}, {b0.x, p.y, b0.y}, {b1.x, q.y, b1.y}, {a1.x, q.y, a1.y}, facing);
        }
    }
    return m;
}

contentkit::MeshData FrameBuilder::backing() {
    contentkit::MeshData m;
    // The sheet reaches 0.05 under the moulding so no gap shows at the inner edge, and its small
    // height keeps it from coinciding with the table top at y = 0.
    float x = kOpeningX + 0.05f, z = kOpeningZ + 0.05f, y = 0.001f;
    m.addFlatQuad({-x, y, -z}, {x, y, -z}, {x, y, z}, {-x, y, z}, {0, 1, 0});
    return m;
}

std::vector<FrameBuilder::Style> FrameBuilder::styles() {
    // Profiles start at the opening's foot and end at the outer foot on the table.
    return {
        {"Frame1",
         {{"Moulding", {{0.0f, 0.0f}, {0.0f, 0.06f}, {0.05f, 0.12f}, {0.1f, 0.14f}, {0.32f, 0.16f}, {0.4f, 0.13f}, {0.42f, 0.08f}, {0.42f, 0.0f}},
           rgb(138, 90, 54)}}},
        {"Frame2",
         {{"Lip", {{0.0f, 0.0f}, {0.0f, 0.05f}, {0.03f, 0.08f}, {0.06f, 0.05f}, {0.06f, 0.0f}}, rgb(184, 178, 168)},
          {"Moulding", {{0.06f, 0.0f}, {0.06f, 0.09f}, {0.5f, 0.11f}, {0.54f, 0.15f}, {0.58f, 0.11f}, {0.6f, 0.06f}, {0.6f, 0.0f}},
           rgb(242, 239, 232)}}},
        {"Frame3",
         {{"Lip", {{0.0f, 0.0f}, {0.0f, 0.04f}, {0.08f, 0.05f}, {0.08f, 0.0f}}, rgb(122, 31, 43)},
          {"Moulding",
           {{0.08f, 0.0f}, {0.08f, 0.1f}, {0.14f, 0.1f}, {0.16f, 0.16f}, {0.24f, 0.13f}, {0.3f, 0.2f}, {0.38f, 0.22f},
            {0.46f, 0.2f}, {0.5f, 0.24f}, {0.56f, 0.2f}, {0.6f, 0.1f}, {0.62f, 0.0f}},
           rgb(212, 166, 64), 0.35f}}},
        {"Frame4",
         {{"Lip", {{0.0f, 0.0f}, {0.0f, 0.03f}, {0.04f, 0.03f}, {0.04f, 0.0f}}, rgb(201, 204, 209), 0.45f},
          {"Moulding", {{0.04f, 0.0f}, {0.04f, 0.18f}, {0.05f, 0.19f}, {0.2f, 0.19f}, {0.21f, 0.18f}, {0.21f, 0.0f}},
           rgb(42, 42, 46), 0.12f}}},
    };
}

} // namespace artgen
