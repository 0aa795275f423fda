#pragma once
#include <memory>

#include "platform/render/Asset.h"
#include "platform/render/Bounds.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/PropertyBlock.h"
#include "platform/render/Revision.h"
#include "platform/runtime/Component.h"

namespace plat {

template <class T> class ClassBuilder;

// What every drawer shares: a material (field "material", a "*.mat.json" path) and an optional
// property block. The material is shared with every drawer that names it; setPropertyBlock
// changes only this drawer's values and never copies the material; ownMaterial() makes this
// drawer's own copy once, on purpose. Without a material the white "Lit" default is used.
class Drawer : public Component, public Drawable {
    PLAT_COMPONENT(Drawer, Component)
public:
    static void describe(ClassBuilder<Drawer>& c);

    Asset<Material> material;

    Material* sharedMaterial() const { return material.get(); }
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This drawer's own copy of its material, made on the first call (later calls return it).
    Material* ownMaterial();

    // The block is copied: keep one, change it, set it again.
    void setPropertyBlock(const PropertyBlock& block);
    // The values this drawer has now (empty when none were set).
    void getPropertyBlock(PropertyBlock& out) const { out = m_block; }
    bool hasPropertyBlock() const { return !m_block.empty(); }
    void clearPropertyBlock();

    // World box of what is drawn.
    virtual Bounds worldBounds() const = 0;

    int drawLayer() const override;
    bool drawKey(const DrawItem& item, DrawKey& key, Bounds& world) const override;
    void onEnable() override;
    void onDisable() override;

protected:
    virtual Material* drawMaterial();
    // The mesh drawn, its revision and a world box of its triangles as drawn, for drawKey();
    // null when the drawn triangles do not follow from one mesh and the transform.
    virtual const void* keyMesh(uint64_t& revision, Bounds& world) const {
        (void)revision;
        (void)world;
        return nullptr;
    }
    // An item for the material of this drawer at `center` (for transparent ordering).
    DrawItem item(const RenderView& view, const glm::vec3& center);

private:
    PropertyBlock m_block;
    uint64_t m_blockRevision = nextRevision(); // moves when the block's values do
    bool m_ownsMaterial = false;
};

} // namespace plat
