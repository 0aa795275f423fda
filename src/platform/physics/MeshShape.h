#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"

namespace plat {

template <class T>
class ClassBuilder;

// A collider made of triangles in the object's local space (its mesh); the object's world
// transform places it, so moving, turning or scaling the object moves the collider with no
// rebuild. Rays are tested against the local bounding box first, then triangle by triangle.
// Triangles are hit from both sides unless BothSides is off (then only their front, the side
// their counter-clockwise winding faces).
class MeshShape : public Component {
    PLAT_COMPONENT(MeshShape, Component)
public:
    bool BothSides = true;

    static void describe(ClassBuilder<MeshShape>& c);

    struct Triangles {
        std::vector<glm::vec3> vertices;
        std::vector<uint32_t> indices; // three per triangle
        glm::vec3 boundsMin{0.0f};
        glm::vec3 boundsMax{0.0f};
    };

    // Indices past the vertex list drop their triangle (with an error line); a count not a
    // multiple of three drops the tail.
    void setTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    void setTriangles(std::shared_ptr<const Triangles> triangles) { m_triangles = std::move(triangles); }
    std::shared_ptr<const Triangles> triangles() const { return m_triangles; }
    int triangleCount() const;

    struct Hit {
        float distance;  // along the ray's unit direction, world units
        glm::vec3 point; // world
        glm::vec3 normal; // world, facing the ray
        int triangle;
    };
    // The nearest hit closer than maxDistance; the direction must be unit length.
    std::optional<Hit> rayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;

    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<const Triangles> m_triangles;
};

} // namespace plat
