#include "platform/render/MeshDrawer.h"

#include "platform/render/GpuMesh.h"
#include "platform/render/Material.h"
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
    if (!m) return {transform().position(), glm::vec3(0.0f)};
    return m->bounds().transformed(transform().localToWorld());
}

void MeshDrawer::collectDraws(const RenderView& view, std::vector<DrawItem>& out) {
    Mesh* m = mesh();
    if (!m || m->indices().empty()) return;
    out.push_back(item(view, worldBounds().center));
}

void MeshDrawer::draw(RenderPass& pass, const DrawItem&) {
    Mesh* m = mesh();
    if (!m || !m->gpu().sync(*m)) return;
    pass.setModel(transform().localToWorld());
    m->gpu().bind();
    if (pass.reversed())
        m->gpu().drawReversed();
    else
        m->gpu().draw();
    pass.countDraw();
}

bool MeshDrawer::drawKey(const DrawItem& item, DrawKey& out) const {
    Mesh* m = mesh();
    if (!m || !item.material) return false;
    out.owner = this;
    out.part = item.part;
    out.material = item.material;
    out.materialRevision = item.material->revision();
    out.blockRevision = blockRevision();
    out.mesh = m;
    out.meshRevision = m->version();
    out.model = transform().localToWorld();
    return true;
}

} // namespace plat
