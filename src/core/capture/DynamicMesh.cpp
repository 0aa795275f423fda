#include "core/capture/DynamicMesh.h"

#include "core/level/PaintFloor.h"
#include "platform/physics/MeshShape.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/MeshHolder.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(DynamicMesh)

void DynamicMesh::describe(plat::ClassBuilder<DynamicMesh>& c) {
    c.field("meshFilter", &DynamicMesh::meshFilter)
        .field("meshRenderer", &DynamicMesh::meshRenderer)
        .field("baseMaterial", &DynamicMesh::baseMaterial)
        .field("vertices", &DynamicMesh::vertices)
        .field("normals", &DynamicMesh::normals)
        .field("indices", &DynamicMesh::indices)
        .field("color", &DynamicMesh::color)
        .field("isOutline", &DynamicMesh::isOutline);
}

void DynamicMesh::onCreate() {
    plat::MeshShape* collider = object().getComponent<plat::MeshShape>();
    MeshCollider = collider ? collider->handle<plat::MeshShape>() : nullptr;
    isOutline = object().getComponent<PaintFloor>() == nullptr;
}

// The mesh is (re)built on every enabling, the first one included, so a region shown again
// after being switched off always draws and collides with the stored geometry.
void DynamicMesh::onEnable() {
    GenerateMesh();
    SetColor();
}

void DynamicMesh::GenerateMesh() {
    auto mesh = std::make_shared<plat::Mesh>(object().name());
    mesh->setVertices(vertices);
    mesh->setNormals(normals);
    mesh->setTriangles(indices);
    // The level maker already orders the triangles for the vertex cache; nothing to optimise here.
    mesh->recalculateBounds();
    mesh->recalculateNormals();
    mesh->recalculateTangents();
    if (plat::MeshHolder* filter = meshFilter.get()) filter->setMesh(mesh);
    if (plat::MeshShape* collider = MeshCollider.get()) collider->setMesh(mesh);
    if (plat::MeshDrawer* renderer = meshRenderer.get()) renderer->setSharedMaterial(baseMaterial.value);
}

void DynamicMesh::SetColor() {
    if (!isOutline) return;
    plat::MeshDrawer* renderer = meshRenderer.get();
    if (!renderer) return;
    plat::PropertyBlock block;
    block.setColor("_Color", color);
    renderer->setPropertyBlock(block);
}

} // namespace pipette
