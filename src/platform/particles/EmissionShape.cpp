/*
 * Picks a random start position and flight direction in emitter space for one particle at a time.
 * The sphere and cone cases work from the random generator alone. The mesh case first needs a
 * table of running triangle areas, which sample builds through indexMesh on first use and keeps
 * until the mesh pointer or its version changes. A case that cannot produce a point leaves the
 * defaults of Sample in place.
 */
#include "platform/particles/EmissionShape.h"

#include <algorithm>
#include <cmath>

#include "platform/particles/ParticleRandom.h"
#include "platform/render/Mesh.h"

namespace plat {
namespace {
constexpr float kPi = 3.14159265358979f;

// An even z and an even angle give directions spread evenly over the sphere, since bands of equal
// height have equal area. With z = 0.6 the circle at that height has radius 0.8.
glm::vec3 unitVector(ParticleRandom& rng) {
    float z = rng.range(-1.0f, 1.0f);
    float a = rng.range(0.0f, 2.0f * kPi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
} // namespace

void EmissionShape::indexMesh(const Mesh& mesh) {
    m_mesh = &mesh;
    m_version = mesh.version();
    m_cumulativeArea.clear();
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    float total = 0.0f;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        total += 0.5f * glm::length(glm::cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]));
        m_cumulativeArea.push_back(total);
    }
}

EmissionShape::Sample EmissionShape::sample(EmitterShape shape, float radius, float angleDegrees,
                                            const Mesh* mesh, ParticleRandom& rng) {
    Sample s;
    switch (shape) {
    case EmitterShape::Sphere: {
        glm::vec3 dir = unitVector(rng);
        // The cube root offsets the crowding at the centre: a draw of 0.125 gives half the radius,
        // and that inner ball holds an eighth of the volume.
        s.position = dir * (radius * std::cbrt(rng.value())); // uniform in the volume
        s.direction = dir;
        break;
    }
    case EmitterShape::Cone: {
        float a = rng.range(0.0f, 2.0f * kPi);
        float r01 = std::sqrt(rng.value()); // uniform over the disc
        glm::vec2 rim(std::cos(a), std::sin(a));
        s.position = glm::vec3(rim * (radius * r01), 0.0f);
        // Sharing r01 with the position ties tilt to distance from the axis: straight up at the
        // centre, the full angle at the rim.
        float tilt = glm::radians(std::clamp(angleDegrees, 0.0f, 90.0f)) * r01;
        s.direction = glm::vec3(rim * std::sin(tilt), std::cos(tilt));
        break;
    }
    case EmitterShape::Mesh: {
        if (!mesh || mesh->indices().empty()) break;
        if (mesh != m_mesh || mesh->version() != m_version) indexMesh(*mesh);
        if (m_cumulativeArea.empty() || m_cumulativeArea.back() <= 0.0f) break;
        float pick = rng.value() * m_cumulativeArea.back();
        // Areas 1 and 3 give the table {1, 4}: a pick of 0.5 finds triangle 0, a pick of 2 finds
        // triangle 1. A triangle without area repeats the previous total, so upper_bound passes
        // over it.
        size_t tri =
            static_cast<size_t>(std::upper_bound(m_cumulativeArea.begin(), m_cumulativeArea.end(), pick) -
                                m_cumulativeArea.begin());
        tri = std::min(tri, m_cumulativeArea.size() - 1);
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        uint32_t i0 = mesh->indices()[tri * 3], i1 = mesh->indices()[tri * 3 + 1],
                 i2 = mesh->indices()[tri * 3 + 2];
        float u = rng.value(), w = rng.value();
        // For example u = 0.7, w = 0.6 lies outside and becomes 0.3, 0.4.
        if (u + w > 1.0f) { // fold back into the triangle
            u = 1.0f - u;
            w = 1.0f - w;
        }
        s.position = v[i0] + (v[i1] - v[i0]) * u + (v[i2] - v[i0]) * w;
        glm::vec3 normal = n.size() == v.size() ? n[i0] * (1.0f - u - w) + n[i1] * u + n[i2] * w
                                                : glm::cross(v[i1] - v[i0], v[i2] - v[i0]);
        float len = glm::length(normal);
        s.direction = len > 1e-12f ? normal / len : glm::vec3(0.0f, 1.0f, 0.0f);
        break;
    }
    }
    return s;
}

} // namespace plat
