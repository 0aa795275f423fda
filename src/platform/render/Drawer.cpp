/*
 * Holds what drawers have in common: a material, a property block and the registration with the
 * RenderSystem while enabled. The item method fills a DrawItem from these, and drawKey later
 * describes such an item so that an unchanged draw can be recognised. A changed block takes a new
 * revision, which stops older keys from matching.
 */
#include "platform/render/Drawer.h"

#include "platform/render/RenderSystem.h"
#include "platform/render/RenderView.h"
#include "platform/render/Shader.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {

PLAT_DEFINE_COMPONENT(Drawer)

void Drawer::describe(ClassBuilder<Drawer>& c) {
    c.field("material", &Drawer::material);
}

void Drawer::setSharedMaterial(std::shared_ptr<Material> m) {
    material = Asset<Material>(std::move(m));
    // Others may use this material, so a later ownMaterial has to copy it again before it is
    // changed.
    m_ownsMaterial = false;
}

Material* Drawer::ownMaterial() {
    // The first call swaps the shared material for a private copy; later calls return that copy
    // until setSharedMaterial is called.
    if (!m_ownsMaterial) {
        std::shared_ptr<Material> base =
            material.value ? material.value : engine().service<RenderSystem>().defaultMaterial("Lit");
        material = Asset<Material>(base->copy());
        m_ownsMaterial = true;
    }
    return material.get();
}

void Drawer::setPropertyBlock(const PropertyBlock& block) {
    // An equal block keeps its revision, so setting the same values every frame leaves the keys
    // matching.
    if (block == m_block) return;
    m_block = block;
    m_blockRevision = nextRevision();
}

void Drawer::clearPropertyBlock() {
    if (m_block.empty()) return;
    m_block.clear();
    m_blockRevision = nextRevision();
}

bool Drawer::drawKey(const DrawItem& item, DrawKey& key, Bounds& world) const {
    const Material* m = item.material;
    // The item must carry the block this drawer would give it now; if the block was emptied or
    // first filled since the item was made, there is no key.
    if (!m || !m->shader() || m->shader()->readsTime() ||
        item.block != (m_block.empty() ? nullptr : &m_block))
        return false;
    uint64_t meshRevision = 0, textureRevision = 0;
    const void* mesh = keyMesh(meshRevision, world);
    // The key is written only after this test, so a refusal leaves it untouched, though keyMesh
    // has already been handed the world box.
    if (!mesh || !m->textureRevision(textureRevision)) return false;
    key.owner = this;
    key.part = item.part;
    key.material = m;
    key.materialRevision = m->revision();
    key.textureRevision = textureRevision;
    key.blockRevision = m_blockRevision;
    key.mesh = mesh;
    key.meshRevision = meshRevision;
    key.model = transform().localToWorld();
    return true;
}

int Drawer::drawLayer() const {
    return object().layer();
}

void Drawer::onEnable() {
    engine().service<RenderSystem>().add(this);
}
void Drawer::onDisable() {
    engine().service<RenderSystem>().remove(this);
}

// Unlike ownMaterial this makes no copy, so drawing leaves a shared material shared.
Material* Drawer::drawMaterial() {
    if (material.value) return material.get();
    return engine().service<RenderSystem>().defaultMaterial("Lit").get();
}

DrawItem Drawer::item(const RenderView& view, const glm::vec3& center) {
    DrawItem it;
    it.owner = this;
    it.material = drawMaterial();
    it.block = m_block.empty() ? nullptr : &m_block;
    it.queue = it.material->queue();
    // Straight-line distance to the given centre, not depth along the view direction.
    it.distance = glm::length(center - view.position);
    return it;
}

} // namespace plat
