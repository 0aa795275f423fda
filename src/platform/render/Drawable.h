#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace plat {

class Material;
class PropertyBlock;
class RenderPass;
struct RenderView;
class Drawable;

// One draw call a drawable asks for in a view; `part` is the drawable's own index for it.
struct DrawItem {
    Drawable* owner = nullptr;
    Material* material = nullptr;
    const PropertyBlock* block = nullptr;
    int queue = 0;
    float distance = 0.0f; // from the camera: opaque draws go front to back, transparent ones back to front
    int part = 0;
};

// Everything besides the view that decides the pixels of one still draw: equal keys in two
// frames draw equal pixels. Revisions come from nextRevision(), so a key never matches a new
// object that took the address of a destroyed one.
struct DrawKey {
    const Drawable* owner = nullptr;
    int part = 0;
    const Material* material = nullptr;
    uint64_t materialRevision = 0;
    uint64_t blockRevision = 0;
    const void* mesh = nullptr;
    uint64_t meshRevision = 0;
    glm::mat4 model{1.0f};
    bool operator==(const DrawKey& o) const {
        return owner == o.owner && part == o.part && material == o.material &&
               materialRevision == o.materialRevision && blockRevision == o.blockRevision && mesh == o.mesh &&
               meshRevision == o.meshRevision && model == o.model;
    }
};

// What the render system draws: mesh drawers, sprite drawers, particle emitters. They register
// with the RenderSystem while enabled.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual int drawLayer() const = 0;
    virtual void collectDraws(const RenderView& view, std::vector<DrawItem>& out) = 0;
    // The item's material is bound; set the model matrix through the pass and issue the draw.
    virtual void draw(RenderPass& pass, const DrawItem& item) = 0;
    // The key of the item, for draws whose pixels follow from it alone; false for draws that may
    // change without their key changing (particles, blend shapes), which are drawn every frame.
    // Whether draw() gives its triangles last first when the pass asks for it (pass.reversed()).
    virtual bool drawsReversible() const { return false; }
    virtual bool drawKey(const DrawItem& item, DrawKey& out) const {
        (void)item;
        (void)out;
        return false;
    }
};

} // namespace plat
