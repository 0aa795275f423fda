/*
 * Turns a profile into a ring of vertices per point and joins neighbouring rings with triangles.
 * Normals are worked out in the flat profile first, then rotated along with each vertex.
 */
#include "artgen/Lathe.h"

#include <cmath>

namespace artgen {

contentkit::MeshData Lathe::revolve(const std::vector<glm::vec2>& profile, int segments) {
    contentkit::MeshData m;
    size_t rows = profile.size();
    // Profile normals in (r, y): perpendicular to the neighbouring chords, pointing outwards.
    std::vector<glm::vec2> pn(rows);
    for (size_t i = 0; i < rows; ++i) {
        // The end points have one neighbour, so they use the single chord they touch.
        glm::vec2 a = profile[i == 0 ? 0 : i - 1], b = profile[i + 1 < rows ? i + 1 : rows - 1];
        glm::vec2 t = b - a;
        glm::vec2 n(t.y, -t.x);
        float len = glm::length(n);
        // Coinciding neighbours leave no direction to normalise, so the normal points straight
        // out.
        pn[i] = len > 1e-6f ? n / len : glm::vec2(1.0f, 0.0f);
    }
    // Each ring repeats its first position at s == segments, so the texture coordinate can run
    // from 0 to 1 without wrapping back.
    for (size_t i = 0; i < rows; ++i)
        for (int s = 0; s <= segments; ++s) {
            float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), sn = std::sin(a);
            glm::vec3 p(profile[i].x * c, profile[i].y, profile[i].x * sn);
            glm::vec3 n(pn[i].x * c, pn[i].y, pn[i].x * sn);
            m.addVertex(p, n, {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(i) / static_cast<float>(rows - 1)});
        }
    int stride = segments + 1;
    for (size_t i = 0; i + 1 < rows; ++i)
        for (int s = 0; s < segments; ++s) {
            // With 16 segments the stride is 17, so i = 1, s = 0 gives a = 17, b = 18, c = 34, d =
            // 35.
            int a = static_cast<int>(i) * stride + s, b = a + 1, c = a + stride, d = c + 1;
            glm::vec3 out = m.normals[static_cast<size_t>(a)] + m.normals[static_cast<size_t>(d)];
            // Where a radius is 0 the whole ring is one point, so the triangle with an edge on
            // that ring has no area and is left out.
            if (profile[i].x > 1e-6f) m.addTriangle(a, b, d, out);
            if (profile[i + 1].x > 1e-6f) m.addTriangle(a, d, c, out);
        }
    return m;
}

} // namespace artgen
