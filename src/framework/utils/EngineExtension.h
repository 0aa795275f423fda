#pragma once
#include <glm/glm.hpp>

#include "framework/utils/ExplosionForce.h"

namespace plat {
class ClipPlayer;
class PhysicsBody;
class Transform;
class SceneObject;
class SpriteDrawer;
class UIButton;
enum class ForceMode;
} // namespace plat

namespace pipette {

// Shortcuts on engine values and components.
class EngineExtension {
public:
    // Turned counter-clockwise by `degrees`.
    static glm::vec2 Rotate(glm::vec2 v, float degrees);
    static glm::vec2 XZ(glm::vec3 v) { return {v.x, v.z}; }
    static glm::vec3 UpdateXZ(glm::vec3 v, float x, float z) { return {x, v.y, z}; }
    static glm::vec2 Multiply(glm::vec2 a, glm::vec2 b) { return a * b; }
    static glm::vec3 Multiply(glm::vec3 a, glm::vec3 b) { return a * b; }
    static glm::vec4 SetAlpha(glm::vec4 c, float a) { return {c.r, c.g, c.b, a}; }

    // The default clip of a clip player from its first frame: the player is switched off and on,
    // stopped, rewound and the clip played by name.
    static void PlayFromStart(plat::ClipPlayer& anim);
    // Shows the default clip's pose at normalized time t without leaving it running.
    static void MoveToNormalizedTime(plat::ClipPlayer& anim, float t);

    // The particle emitter of each direct child.
    static void PlayParticle(plat::Transform& trans);
    static void StopParticle(plat::Transform& trans);
    // Multiplies the local scale of every active particle emitter in the subtree.
    static void ScaleParticle(plat::Transform& trans, float scale);

    // Makes a button's whole subtree as opaque as the button's own image: each descendant's image
    // takes that alpha, or its text label when it has no image. A button without image is left
    // alone.
    static void SetInteractableColor(plat::UIButton& button);

    // Scales a sprite in the scene so it is drawn `w` world units wide.
    static void SetWidth(plat::SpriteDrawer& sprite, float w);

    // Pushes a body away from an explosion at `position`: full strength at the centre, falling
    // off linearly to nothing at explosionRadius (everywhere full strength when the radius is 0),
    // along the line from the explosion point lowered by upwardsModifier, so bodies lift.
    static void AddExplosionForce(plat::PhysicsBody& body, const ExplosionForce& e, glm::vec3 position);
    static void AddExplosionForce(plat::PhysicsBody& body, const ExplosionForce& e, glm::vec3 position,
                                  plat::ForceMode mode);
    // Every body in the object's subtree.
    static void AddExplosionForce(plat::SceneObject& root, const ExplosionForce& e, glm::vec3 position);
};

} // namespace pipette
