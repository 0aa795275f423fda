#include "artgen/DropperBuilder.h"

#include <cmath>

#include "artgen/Lathe.h"

namespace artgen {
namespace {
constexpr int kSegments = 16;
} // namespace

contentkit::MeshData DropperBuilder::glass() {
    const float t = kTipY;
    return Lathe::revolve({{0.0f, t}, {0.025f, t + 0.01f}, {0.05f, t + 0.12f}, {0.085f, t + 0.26f}, {0.1f, t + 0.32f},
                           {0.1f, t + 1.1f}, {0.135f, t + 1.12f}, {0.135f, t + 1.17f}, {0.11f, t + 1.19f}},
                          kSegments);
}

contentkit::MeshData DropperBuilder::rubber() {
    const float b = kRubberSeatY;
    std::vector<glm::vec2> profile = {{0.12f, b}, {0.13f, b + 0.06f}, {0.12f, b + 0.12f}, {0.15f, b + 0.2f}, {0.175f, b + 0.3f},
                                      {0.17f, b + 0.4f}, {0.14f, b + 0.48f}, {0.09f, b + 0.53f}, {0.0f, b + 0.55f}};
    contentkit::MeshData m = Lathe::revolve(profile, kSegments);
    // Squeeze: the round part is pinched in and pushed down a little; the collar stays put.
    contentkit::MeshData::BlendShape squeeze{"Squeeze", {}, {}};
    for (size_t i = 0; i < m.vertexCount(); ++i) {
        glm::vec3 p = m.positions[i];
        float h = std::clamp((p.y - (b + 0.12f)) / 0.43f, 0.0f, 1.0f);
        float pinch = std::sin(h * 3.1415927f) * 0.45f; // most in the middle of the bulb
        glm::vec3 target(p.x * (1.0f - pinch), p.y - 0.06f * h, p.z * (1.0f - pinch));
        squeeze.vertexDeltas.push_back(target - p);
        squeeze.normalDeltas.push_back(glm::vec3(0.0f));
    }
    m.blendShapes.push_back(squeeze);
    return m;
}

contentkit::MeshData DropperBuilder::blob() {
    // A rounded slug of paint filling one slot of the tube.
    std::vector<glm::vec2> profile = {{0.0f, -0.11f}, {0.05f, -0.105f}, {0.075f, -0.08f}, {0.08f, -0.04f},
                                      {0.08f, 0.04f}, {0.075f, 0.08f}, {0.05f, 0.105f}, {0.0f, 0.11f}};
    contentkit::MeshData m = Lathe::revolve(profile, kSegments);
    // Empty: everything collapses into a thin disc at the bottom of the slot, so at weight 100
    // the blob has no visible volume and at 0 it fills the slot.
    contentkit::MeshData::BlendShape empty{"Empty", {}, {}};
    for (size_t i = 0; i < m.vertexCount(); ++i) {
        glm::vec3 p = m.positions[i];
        glm::vec3 target(p.x * 0.02f, -0.11f, p.z * 0.02f);
        empty.vertexDeltas.push_back(target - p);
        empty.normalDeltas.push_back(glm::vec3(0.0f, -1.0f, 0.0f) - m.normals[i]);
    }
    m.blendShapes.push_back(empty);
    return m;
}

contentkit::MeshData DropperBuilder::ring(float inner, float outer) {
    contentkit::MeshData m;
    const glm::vec3 up(0, 1, 0);
    const int n = 32;
    for (int i = 0; i < n; ++i) {
        float a0 = 6.2831853f * i / n, a1 = 6.2831853f * (i + 1) / n;
        glm::vec3 p0(std::cos(a0), 0.0f, std::sin(a0)), p1(std::cos(a1), 0.0f, std::sin(a1));
        m.addFlatQuad(p0 * inner, p1 * inner, p1 * outer, p0 * outer, up);
    }
    return m;
}

} // namespace artgen
