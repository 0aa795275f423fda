#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Asset.h"
#include "platform/render/Material.h"
#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
class MeshDrawer;
class MeshHolder;
class MeshShape;
} // namespace plat

namespace pipette {

// Builds the mesh of a region or of a region's outline from the vertex lists stored in the level
// template, hands it to the drawer and the collider, and colours outlines. Regions take their
// colour from their PaintFloor instead.
class DynamicMesh : public plat::Component {
    PLAT_COMPONENT(DynamicMesh, plat::Component)
public:
    plat::Handle<plat::MeshHolder> meshFilter;
    plat::Handle<plat::MeshDrawer> meshRenderer;
    plat::Asset<plat::Material> baseMaterial;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<int32_t> indices; // three per triangle
    glm::vec4 color{1.0f};         // outline colour; the edge effect reads it too
    bool isOutline = false;

    static void describe(plat::ClassBuilder<DynamicMesh>& c);

    void GenerateMesh();
    void SetColor();

    void onCreate() override;
    void onEnable() override;

private:
    plat::Handle<plat::MeshShape> MeshCollider;
};

} // namespace pipette
