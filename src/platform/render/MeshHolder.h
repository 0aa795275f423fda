#pragma once
#include <memory>

#include "platform/render/Asset.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Component.h"

namespace plat {

template <class T> class ClassBuilder;

// Holds the mesh that the MeshDrawer on the same object draws (and that colliders and particle
// shapes may read). Field "mesh": a "*.mesh.json" resource path.
class MeshHolder : public Component {
    PLAT_COMPONENT(MeshHolder, Component)
public:
    static void describe(ClassBuilder<MeshHolder>& c);

    Asset<Mesh> mesh;

    Mesh* get() const { return mesh.get(); }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh.value; }
    void setMesh(std::shared_ptr<Mesh> m) { mesh = Asset<Mesh>(std::move(m)); }
};

} // namespace plat
