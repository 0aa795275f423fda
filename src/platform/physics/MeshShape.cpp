/*
 * Casts rays against the triangles of a mesh placed by the object's transform. rayCast asks
 * collisionMesh for the current mesh, moves the ray into local space, rejects it early against the
 * bounds, then tests each triangle and keeps the nearest hit. Only that hit's point and normal are
 * worked out in world space. The component is registered with the Physics service while it is
 * enabled.
 */
#include "platform/physics/MeshShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/Physics.h"
#include "platform/render/MeshHolder.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {
namespace {
// Slab test: does the ray meet the box between 0 and tMax?
bool rayBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& lo, const glm::vec3& hi, float tMax) {
    // t0 to t1 is the stretch of the ray inside all slabs so far. For a slab from 0 to 1, a start
    // at -2 and direction 1 narrow it to 2..3; once it is empty the box is missed.
    float t0 = 0.0f, t1 = tMax;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to the slab never crosses its planes, so it only has to start between
        // them; this also avoids dividing by zero.
        if (std::abs(d[a]) < 1e-20f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float inv = 1.0f / d[a];
        float tn = (lo[a] - o[a]) * inv, tf = (hi[a] - o[a]) * inv;
        if (tn > tf) std::swap(tn, tf);
        t0 = std::max(t0, tn);
        t1 = std::min(t1, tf);
        if (t0 > t1) return false;
    }
    return true;
}
} // namespace

PLAT_DEFINE_COMPONENT(MeshShape)

void MeshShape::describe(ClassBuilder<MeshShape>& c) {
    c.field("BothSides", &MeshShape::BothSides).field("Mesh", &MeshShape::Mesh);
}

void MeshShape::setMesh(std::shared_ptr<plat::Mesh> mesh) { Mesh = Asset<plat::Mesh>(std::move(mesh)); }

void MeshShape::setTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    auto mesh = std::make_shared<plat::Mesh>(object().name() + " collider");
    mesh->setVertices(std::move(vertices));
    mesh->setIndices(std::move(indices));
    setMesh(std::move(mesh));
}

plat::Mesh* MeshShape::collisionMesh() const {
    if (plat::Mesh* m = Mesh.get()) return m;
    MeshHolder* holder = object().getComponent<MeshHolder>();
    return holder ? holder->get() : nullptr;
}

int MeshShape::triangleCount() const {
    plat::Mesh* m = collisionMesh();
    return m ? m->triangleCount() : 0;
}

std::optional<MeshShape::Hit> MeshShape::rayCast(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance) const {
    const plat::Mesh* mesh = collisionMesh();
    if (!mesh || mesh->indices().empty()) return std::nullopt;
    // Work in local space: an affine map keeps the ray parameter, so t stays a world distance.
    glm::mat4 toLocal = object().transform().worldToLocal();
    glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
    // The direction is deliberately not normalised: at scale 2 a unit direction becomes 0.5 long,
    // so a surface 10 world units away is 5 local units away and still gives t = 10.
    glm::vec3 d = glm::mat3(toLocal) * direction;
    // One infinite or NaN component makes the whole sum non-finite, so a single test covers all
    // six.
    if (!std::isfinite(o.x + o.y + o.z + d.x + d.y + d.z)) return std::nullopt; // a zero scale
    const std::vector<glm::vec3>& vertices = mesh->vertices();
    const std::vector<uint32_t>& indices = mesh->indices();
    float limit = std::isfinite(maxDistance) ? maxDistance : std::numeric_limits<float>::max();
    if (!rayBox(o, d, mesh->bounds().min(), mesh->bounds().max(), limit)) return std::nullopt;

    // Starting at the limit rejects hits at or beyond it. On equal distances the triangle listed
    // first wins.
    float best = limit;
    int bestTri = -1;
    glm::vec3 bestNormal(0.0f);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Möller–Trumbore.
        const glm::vec3& v0 = vertices[indices[i]];
        glm::vec3 e1 = vertices[indices[i + 1]] - v0;
        glm::vec3 e2 = vertices[indices[i + 2]] - v0;
        glm::vec3 p = glm::cross(d, e2);
        float det = glm::dot(e1, p);
        // det is positive when the ray runs against the triangle's normal, negative when it comes
        // from behind, and near zero when it is parallel or the triangle has no area.
        if (BothSides ? std::abs(det) < 1e-12f : det < 1e-12f) continue;
        float inv = 1.0f / det;
        glm::vec3 s = o - v0;
        float u = glm::dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        glm::vec3 q = glm::cross(s, e1);
        float v = glm::dot(d, q) * inv;
        if (v < 0.0f || u + v > 1.0f) continue;
        float t = glm::dot(e2, q) * inv;
        if (t < 0.0f || t >= best) continue;
        best = t;
        bestTri = static_cast<int>(i / 3);
        bestNormal = glm::cross(e1, e2);
    }
    if (bestTri < 0) return std::nullopt;
    Hit h;
    h.distance = best;
    h.point = origin + direction * best;
    h.triangle = bestTri;
    // Normals go to world space by the inverse transpose of the local-to-world matrix.
    glm::vec3 n = glm::transpose(glm::mat3(toLocal)) * bestNormal;
    float len = glm::length(n);
    // A normal of zero length cannot be normalised, so world up stands in for it.
    n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    // Hits from behind get the flipped normal, so the result faces the ray's origin whatever the
    // winding.
    h.normal = glm::dot(n, direction) > 0.0f ? -n : n;
    return h;
}

void MeshShape::onEnable() { engine().service<Physics>().add(this); }
void MeshShape::onDisable() { engine().service<Physics>().remove(this); }

} // namespace plat
