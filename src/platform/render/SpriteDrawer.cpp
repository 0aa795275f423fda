/*
 * Shows a sprite as a textured quad in the scene. collectDraws rebuilds the quad when another
 * sprite is assigned, so keyMesh and draw work on the geometry prepared there. drawMaterial
 * supplies a private material on which the sprite's texture and the tint are set at each call.
 */
#include "platform/render/SpriteDrawer.h"

#include "platform/render/GpuMesh.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {

PLAT_DEFINE_COMPONENT(SpriteDrawer)

void SpriteDrawer::describe(ClassBuilder<SpriteDrawer>& c) {
    c.field("sprite", &SpriteDrawer::sprite).field("color", &SpriteDrawer::color);
}

void SpriteDrawer::rebuild() {
    Sprite* s = sprite.get();
    m_builtFor = s;
    // A 200 by 100 pixel sprite at 100 pixels per unit spans 2 by 1 units, so half is (1, 0.5).
    glm::vec2 half = s->pixelSize() / Sprite::kPixelsPerUnit * 0.5f;
    glm::vec4 uv = s->uvRect();
    m_quad.setVertices(
        {{-half.x, -half.y, 0.0f}, {-half.x, half.y, 0.0f}, {half.x, half.y, 0.0f}, {half.x, -half.y, 0.0f}});
    // Same corner order as the vertices: bottom left, top left, top right, bottom right.
    m_quad.setUVs({{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}});
    m_quad.setIndices({0, 1, 2, 0, 2, 3});
    m_quad.recalculateNormals();
}

Material* SpriteDrawer::drawMaterial() {
    Material* base =
        material.value ? material.get() : engine().service<RenderSystem>().defaultMaterial("Unlit").get();
    // The copy is kept until another base material is chosen; texture and colour are refreshed
    // below even when it is reused.
    if (!m_private || m_privateBase != base) {
        m_private = base->copy();
        m_privateBase = base;
    }
    m_private->setTexture(sprite ? sprite->sharedTexture() : nullptr);
    m_private->setColor(color);
    return m_private.get();
}

Bounds SpriteDrawer::worldBounds() const {
    return m_quad.bounds().transformed(transform().localToWorld());
}

const void* SpriteDrawer::keyMesh(uint64_t& revision, Bounds& world) const {
    revision = m_quad.version();
    world = worldBounds();
    return &m_quad;
}

void SpriteDrawer::collectDraws(const RenderView& view, std::vector<DrawItem>& out) {
    if (!sprite) return;
    if (m_builtFor != sprite.get()) rebuild();
    out.push_back(item(view, transform().position()));
}

void SpriteDrawer::draw(RenderPass& pass, const DrawItem&) {
    if (!m_quad.gpu().sync(m_quad)) return;
    pass.setModel(transform().localToWorld());
    m_quad.gpu().bind();
    m_quad.gpu().draw();
    pass.countDraw();
}

} // namespace plat
