/*
 * Looks the mesh up through mesh() on every call, so a holder that is swapped or removed takes
 * effect at once. RenderPass binds the material before it calls draw(), which adds the matrices
 * and the geometry.
 */
#include "platform/render/MeshDrawer.h"

#include "platform/render/GpuMesh.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/RenderPass.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"

namespace plat {

PLAT_DEFINE_COMPONENT(MeshDrawer)

Mesh* MeshDrawer::mesh() const {
    MeshHolder* h = object().getComponent<MeshHolder>();
    return h ? h->get() : nullptr;
}

Bounds MeshDrawer::worldBounds() const {
    Mesh* m = mesh();
    // With no mesh this is a box of zero size at the object's position.
    if (!m) return {transform().position(), glm::vec3(0.0f)};
    return m->bounds().transformed(transform().localToWorld());
}

const void* MeshDrawer::keyMesh(uint64_t& revision, Bounds& world) const {
    Mesh* m = mesh();
    if (!m) return nullptr;
    revision = m->version();
    world = worldBounds();
    return m;
}

void MeshDrawer::collectDraws(const RenderView& view, std::vector<DrawItem>& out) {
    Mesh* m = mesh();
    if (!m || m->indices().empty()) return;
    out.push_back(item(view, worldBounds().center));
}

void MeshDrawer::draw(RenderPass& pass, const DrawItem&) {
    Mesh* m = mesh();
    // The GPU copy has to match the mesh before it is bound; if sync() fails, nothing is drawn or
    // counted.
    if (!m || !m->gpu().sync(*m)) return;
    pass.setModel(transform().localToWorld());
    m->gpu().bind();
    m->gpu().draw();
    pass.countDraw();
}

} // namespace plat
