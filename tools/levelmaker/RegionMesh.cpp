/*
 * Turns a region's outline into two meshes: a solid slab with upright walls, and a raised ribbon
 * that follows its edge. Both take a counter-clockwise outline and rely on the same edge normal,
 * so a reversed outline would turn the walls' normals inward.
 */
#include "levelmaker/RegionMesh.h"

#include <cmath>

#include "levelmaker/Polygon.h"

namespace levelmaker {
namespace {
glm::vec3 at(glm::dvec2 p, double y) { return {static_cast<float>(p.x), static_cast<float>(y), static_cast<float>(p.y)}; }
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// Outward normal of the edge from a to b of a counter-clockwise outline in (x, z).
glm::dvec2 outward(glm::dvec2 a, glm::dvec2 b) {
    // The two points must differ, since a zero vector has no direction. The edge (0,0) to (1,0)
    // gives (0,-1), away from an interior at positive z.
    glm::dvec2 d = glm::normalize(b - a);
    return {d.y, -d.x};
}
} // namespace

contentkit::MeshData RegionMesh::slab(const std::vector<glm::dvec2>& outline, double top) {
    contentkit::MeshData m;
    size_t n = outline.size();
    std::vector<int> tris = Polygon::triangulate(outline);
    // Vertices go in outline order so that the triangulation's indices address them directly.
    for (const glm::dvec2& p : outline) m.addVertex(at(p, top), kUp, {static_cast<float>(p.x), static_cast<float>(p.y)});
    for (size_t i = 0; i + 2 < tris.size(); i += 3) m.addTriangle(tris[i], tris[i + 1], tris[i + 2], kUp);
    for (size_t i = 0; i < n; ++i) {
        glm::dvec2 a = outline[i], b = outline[(i + 1) % n];
        glm::dvec2 o = outward(a, b);
        m.addFlatQuad(at(a, 0.0), at(b, 0.0), at(b, top), at(a, top), glm::vec3(static_cast<float>(o.x), 0.0f, static_cast<float>(o.y)));
    }
    return m;
}

contentkit::MeshData RegionMesh::border(const std::vector<glm::dvec2>& outline, double top, double width, double lift,
                                        double ridge) {
    contentkit::MeshData m;
    size_t n = outline.size();
    double half = width * 0.5;
    for (size_t i = 0; i < n; ++i) {
        glm::dvec2 prev = outline[(i + n - 1) % n], p = outline[i], next = outline[(i + 1) % n];
        glm::dvec2 n1 = outward(prev, p), n2 = outward(p, next);
        glm::dvec2 sum = n1 + n2;
        // When the edge doubles straight back the normals cancel, so the previous edge's normal
        // stands in.
        glm::dvec2 dir = glm::length(sum) > 1e-6 ? glm::normalize(sum) : n1;
        // Mitre joins, limited so a sharp point does not throw a long spike.
        double scale = std::min(1.0 / std::max(glm::dot(dir, n1), 1e-6), 2.5);
        // At a square corner the dot product is 0.707, so the offset grows by 1.414 and keeps the
        // ribbon's full width.
        glm::dvec2 off = dir * half * scale;
        m.addVertex(at(p - off, top + lift), kUp);
        m.addVertex(at(p, top + ridge), kUp);
        m.addVertex(at(p + off, top + lift), kUp);
    }
    for (size_t i = 0; i < n; ++i) {
        // Each point owns three vertices: inner, middle, outer. With four points the last strip
        // joins 9 to 0, closing the loop.
        int a = static_cast<int>(3 * i), b = static_cast<int>(3 * ((i + 1) % n));
        m.addTriangle(a, a + 1, b + 1, kUp);
        m.addTriangle(a, b + 1, b, kUp);
        m.addTriangle(a + 1, a + 2, b + 2, kUp);
        m.addTriangle(a + 1, b + 2, b + 1, kUp);
    }
    return m;
}

} // namespace levelmaker
