#pragma once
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

// What the render system draws: mesh drawers, sprite drawers, particle emitters. They register
// with the RenderSystem while enabled.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual int drawLayer() const = 0;
    virtual void collectDraws(const RenderView& view, std::vector<DrawItem>& out) = 0;
    // The item's material is bound; set the model matrix through the pass and issue the draw.
    virtual void draw(RenderPass& pass, const DrawItem& item) = 0;
};

} // namespace plat
