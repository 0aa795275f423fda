/*
 * Builds flat-shaded triangle meshes from prisms, boxes and cylinders. The shapes are broken into
 * convex polygons that end up in addFace, which appends fresh vertices, one normal per face and a
 * triangle fan. Winding decides which way a face looks, so each shape has to pass its corners in
 * counter-clockwise order as seen from outside.
 */
#include "MeshBuilder.h"

#include <cmath>

// Needs at least three corners, the first three not in a line, or the normal has no direction.
// Four corners become the triangles 0, 1, 2 and 0, 2, 3, a fan that covers the polygon only if it
// is convex.
void MeshBuilder::addFace(const std::vector<glm::vec3>& corners) {
    glm::vec3 n = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    unsigned base = static_cast<unsigned>(positions.size());
    for (const glm::vec3& c : corners) {
        positions.push_back(c);
        normals.push_back(n);
    }
    for (unsigned i = 1; i + 1 < corners.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

// x0 must be below x1; swapping them turns the faces inwards.
void MeshBuilder::addPrism(const std::vector<glm::vec2>& outline, float x0, float x1) {
    const size_t n = outline.size();
    std::vector<glm::vec3> right, left;
    // Counter-clockwise in (z, y) winds clockwise seen from +x, so the +x cap takes the corners
    // backwards and the -x cap forwards; the edge quads then all face outwards.
    for (size_t i = n; i-- > 0;) right.push_back({x1, outline[i].y, outline[i].x});
    for (size_t i = 0; i < n; ++i) left.push_back({x0, outline[i].y, outline[i].x});
    addFace(right);
    addFace(left);
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        addFace({{x0, a.y, a.x}, {x1, a.y, a.x}, {x1, b.y, b.x}, {x0, b.y, b.x}});
    }
}

// lo must be below hi on each axis to keep the outline counter-clockwise and the faces outward.
void MeshBuilder::addBox(glm::vec3 lo, glm::vec3 hi) {
    addPrism({{lo.z, lo.y}, {hi.z, lo.y}, {hi.z, hi.y}, {lo.z, hi.y}}, lo.x, hi.x);
}

void MeshBuilder::addCylinderX(glm::vec3 c, float radius, float halfWidth, int sides) {
    std::vector<glm::vec2> outline;
    for (int i = 0; i < sides; ++i) {
        // The half step puts corners either side of the axis directions. With 12 sides they fall
        // at 255 and 285 degrees, so the wheel rests on a flat side.
        float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        outline.push_back({c.z + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    addPrism(outline, c.x - halfWidth, c.x + halfWidth);
}

void MeshBuilder::addCylinderZ(glm::vec3 c, float radius, float halfDepth, int sides) {
    std::vector<glm::vec3> front, back;
    for (int i = 0; i < sides; ++i) {
        float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        float x = c.x + radius * std::cos(a), y = c.y + radius * std::sin(a);
        front.push_back({x, y, c.z + halfDepth});
        // Inserting at the front reverses the order, so this cap faces -z while the other faces
        // +z.
        back.insert(back.begin(), glm::vec3{x, y, c.z - halfDepth});
    }
    addFace(front);
    addFace(back);
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        glm::vec3 a = front[static_cast<size_t>(i)], b = front[static_cast<size_t>(j)];
        addFace({a, {a.x, a.y, c.z - halfDepth}, {b.x, b.y, c.z - halfDepth}, b});
    }
}

void MeshBuilder::append(const MeshBuilder& o) {
    // Taken before the vertices are inserted, so the other mesh's indices shift past the ones
    // already here.
    unsigned base = static_cast<unsigned>(positions.size());
    positions.insert(positions.end(), o.positions.begin(), o.positions.end());
    normals.insert(normals.end(), o.normals.begin(), o.normals.end());
    for (unsigned i : o.indices) indices.push_back(base + i);
}
