#pragma once
#include "platform/render/Drawer.h"

namespace plat {

class Mesh;

// Draws the mesh of the MeshHolder on the same object with its material.
class MeshDrawer : public Drawer {
    PLAT_COMPONENT(MeshDrawer, Drawer)
public:
    static void describe(ClassBuilder<MeshDrawer>& c) {}

    Mesh* mesh() const;
    Bounds worldBounds() const override;
    void collectDraws(const RenderView& view, std::vector<DrawItem>& out) override;
    void draw(RenderPass& pass, const DrawItem& item) override;

protected:
    const void* keyMesh(uint64_t& revision, Bounds& world) const override;
};

} // namespace plat
