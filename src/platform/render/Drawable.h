#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Bounds.h"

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

// Everything besides the view that decides the pixels of one draw: equal keys in two frames
// draw equal pixels. Revisions come from nextRevision(), so a key never matches a new object
// that took the address of a destroyed one.
struct DrawKey {
    const Drawable* owner = nullptr;
    int part = 0;
    const Material* material = nullptr;
    uint64_t materialRevision = 0;
    uint64_t textureRevision = 0;
    uint64_t blockRevision = 0;
    const void* mesh = nullptr;
    uint64_t meshRevision = 0;
    glm::mat4 model{1.0f};
    bool operator==(const DrawKey& o) const {
        return owner == o.owner && part == o.part && material == o.material &&
               materialRevision == o.materialRevision && textureRevision == o.textureRevision &&
               blockRevision == o.blockRevision && mesh == o.mesh && meshRevision == o.meshRevision &&
               model == o.model;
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
    // The item's key and a world box that holds every pixel it draws, for draws whose pixels
    // follow from the key alone; false for the others (particles, skinned meshes, shaders that
    // read the time), which make every frame they are in a full repaint.
    virtual bool drawKey(const DrawItem& item, DrawKey& key, Bounds& world) const {
        (void)item;
        (void)key;
        (void)world;
        return false;
    }
};

} // namespace plat
