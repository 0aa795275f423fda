#pragma once
#include <vector>

#include <glm/glm.hpp>

// A low-poly mesh with flat faces: every face has its own vertices, so each one is lit as one
// flat facet. Axes: x across the car, y up, z forward; the car stands on y = 0.
class MeshBuilder {
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<unsigned> indices;

    // A convex outline in the side plane, counter-clockwise with z to the right and y up (the car
    // seen from its left, -x), extruded across x from x0 to x1: two caps and a quad per edge.
    void addPrism(const std::vector<glm::vec2>& sideOutline, float x0, float x1);
    void addBox(glm::vec3 min, glm::vec3 max);
    // A wheel: a many-sided cylinder along x.
    void addCylinderX(glm::vec3 center, float radius, float halfWidth, int sides);
    // The same along z (a spare wheel on a tailgate).
    void addCylinderZ(glm::vec3 center, float radius, float halfDepth, int sides);
    void append(const MeshBuilder& other);
    bool empty() const { return indices.empty(); }

private:
    // A flat convex polygon, its corners in order; the normal follows from the winding.
    void addFace(const std::vector<glm::vec3>& corners);
};
