/*
 * Implements the shortcuts on animation, particles, sprites, buttons and physics bodies. The
 * helpers keep no state of their own and change the component they are given or those found below
 * it. The explosion overloads all end in the one that takes a force mode, with Force as the
 * default.
 */
#include "framework/utils/EngineExtension.h"

#include <cmath>

#include "framework/utils/TransformExtension.h"
#include "platform/anim/AnimClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"

namespace pipette {

glm::vec2 EngineExtension::Rotate(glm::vec2 v, float degrees) {
    const float r = degrees * 0.017453292f;
    const float c = std::cos(r), s = std::sin(r);
    // The standard rotation matrix: (1, 0) turned by 90 degrees becomes (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void EngineExtension::PlayFromStart(plat::ClipPlayer& anim) {
    if (!anim.Clip) return;
    anim.setEnabled(false);
    anim.setEnabled(true);
    anim.stop();
    anim.setNormalizedTime(0.0f);
    anim.play(anim.Clip->name());
}

void EngineExtension::MoveToNormalizedTime(plat::ClipPlayer& anim, float t) {
    if (!anim.Clip) return;
    anim.setNormalizedTime(t);
    anim.play();
    // The pose has to be sampled before stop, which rewinds the time and would lose t.
    anim.sample();
    anim.stop(); // rewinds the time, keeps the pose
}

void EngineExtension::PlayParticle(plat::Transform& trans) {
    for (plat::Transform* child : trans.children())
        if (auto* e = child->object().getComponent<plat::ParticleEmitter>()) e->play();
}

void EngineExtension::StopParticle(plat::Transform& trans) {
    for (plat::Transform* child : trans.children())
        if (auto* e = child->object().getComponent<plat::ParticleEmitter>()) e->stop();
}

void EngineExtension::ScaleParticle(plat::Transform& trans, float scale) {
    for (plat::ParticleEmitter* e : trans.object().getComponentsInChildren<plat::ParticleEmitter>())
        e->transform().setLocalScale(e->transform().localScale() * scale);
}

void EngineExtension::SetInteractableColor(plat::UIButton& button) {
    // The cast gives null both for a missing target graphic and for one that is not an image.
    auto* image = dynamic_cast<plat::UIImage*>(button.targetGraphic());
    if (!image) return;
    const float alpha = image->alpha();
    for (plat::Transform* t : TransformExtension::GetAllChildren(button.transform())) {
        // An object with both an image and a text has only its image changed.
        if (auto* img = t->object().getComponent<plat::UIImage>())
            img->setAlpha(alpha);
        else if (auto* text = t->object().getComponent<plat::UIText>())
            text->setAlpha(alpha);
    }
}

void EngineExtension::SetWidth(plat::SpriteDrawer& sprite, float w) {
    if (!sprite.sprite) return;
    const float natural = sprite.sprite->pixelSize().x / plat::Sprite::kPixelsPerUnit;
    if (natural <= 0.0f) return;
    glm::vec3 s = sprite.transform().localScale();
    // A sprite naturally 2 units wide gets x scale 1.5 for w = 3. The scale is replaced, not
    // multiplied, so repeated calls give the same result; y and z stay as they were.
    s.x = w / natural;
    sprite.transform().setLocalScale(s);
}

void EngineExtension::AddExplosionForce(plat::PhysicsBody& body, const ExplosionForce& e, glm::vec3 position) {
    AddExplosionForce(body, e, position, plat::ForceMode::Force);
}

void EngineExtension::AddExplosionForce(plat::PhysicsBody& body, const ExplosionForce& e, glm::vec3 position,
                                        plat::ForceMode mode) {
    const glm::vec3 at = body.transform().position();
    const float distance = glm::length(at - position);
    // A radius of 0 or less means no limit: this cut-off is skipped and the falloff stays at 1.
    if (e.explosionRadius > 0.0f && distance > e.explosionRadius) return;
    // With radius 10, a body 4 units away gets 1 - 0.4 = 0.6 of the force. Distance is measured
    // from the real position, not the lowered one.
    const float falloff = e.explosionRadius > 0.0f ? 1.0f - distance / e.explosionRadius : 1.0f;
    // With upwardsModifier 1, a body one unit to the side at the same height gets direction (1, 1,
    // 0), so it is pushed up at 45 degrees.
    glm::vec3 dir = at - (position - glm::vec3(0.0f, e.upwardsModifier, 0.0f));
    // A body right at the lowered point has no direction, and normalizing a zero vector would give
    // NaN, so it is pushed straight up.
    if (glm::length(dir) < 1e-6f) dir = glm::vec3(0.0f, 1.0f, 0.0f);
    body.addForce(glm::normalize(dir) * e.explosionForce * falloff, mode);
}

void EngineExtension::AddExplosionForce(plat::SceneObject& root, const ExplosionForce& e, glm::vec3 position) {
    for (plat::PhysicsBody* body : root.getComponentsInChildren<plat::PhysicsBody>())
        AddExplosionForce(*body, e, position);
}

} // namespace pipette
