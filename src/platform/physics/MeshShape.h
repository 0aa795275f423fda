#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Asset.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Component.h"

namespace plat {

template <class T>
class ClassBuilder;

// A collider made of the triangles of a mesh in the object's local space: its own Mesh if set
// (Mesh field or setMesh), else the mesh of the MeshHolder on the same object, read at each
// cast so edits show at once. The object's world transform places it, so moving, turning or
// scaling the object moves the collider with no rebuild. Rays are tested against the mesh's
// local bounds first, then triangle by triangle. Triangles are hit from both sides unless
// BothSides is off; then only from their front, the side their normal faces (the mesh's
// winding rule, cross(b - a, c - a)).
class MeshShape : public Component {
    PLAT_COMPONENT(MeshShape, Component)
public:
    bool BothSides = true;
    Asset<plat::Mesh> Mesh;

    static void describe(ClassBuilder<MeshShape>& c);

    void setMesh(std::shared_ptr<plat::Mesh> mesh);
    // A mesh of just these triangles (tools and tests); bad indices drop their triangle.
    void setTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    // The mesh rays meet; null when there is none.
    plat::Mesh* collisionMesh() const;
    int triangleCount() const;

    struct Hit {
        float distance;   // along the ray's unit direction, world units
        glm::vec3 point;  // world
        glm::vec3 normal; // world, facing the ray
        int triangle;
    };
    // The nearest hit closer than maxDistance; the direction must be unit length.
    std::optional<Hit> rayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace plat
