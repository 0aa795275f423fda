#pragma once
#include <memory>

#include "platform/render/Drawer.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"

namespace plat {

// Draws a sprite in the scene as a quad centred on the object, facing -z, sized at
// Sprite::kPixelsPerUnit pixels per world unit, tinted by "color". Without a material it uses
// the alpha-blended "Unlit" shader. The drawer keeps a private copy of its material carrying the
// sprite's texture and the tint, so tinting one sprite never changes another.
class SpriteDrawer : public Drawer {
    PLAT_COMPONENT(SpriteDrawer, Drawer)
public:
    static void describe(ClassBuilder<SpriteDrawer>& c);

    Asset<Sprite> sprite;
    glm::vec4 color{1.0f};

    void setSprite(std::shared_ptr<Sprite> s) { sprite = Asset<Sprite>(std::move(s)); }
    Bounds worldBounds() const override;
    void collectDraws(const RenderView& view, std::vector<DrawItem>& out) override;
    void draw(RenderPass& pass, const DrawItem& item) override;

protected:
    const void* keyMesh(uint64_t& revision, Bounds& world) const override;
    Material* drawMaterial() override;

private:
    void rebuild();
    std::shared_ptr<Material> m_private;
    const Material* m_privateBase = nullptr;
    const Sprite* m_builtFor = nullptr;
    Mesh m_quad{"Sprite"};
};

} // namespace plat
