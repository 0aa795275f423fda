/*
 * Switches off the body's built-in gravity at the start and applies its own acceleration along y
 * at each fixed step.
 */
#include "core/effects/CustomGravity.h"

#include "platform/physics/PhysicsBody.h"
#include "platform/runtime/ClassBuilder.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(CustomGravity)

void CustomGravity::describe(plat::ClassBuilder<CustomGravity>& c) {
    c.field("Rigidbody", &CustomGravity::Rigidbody)
        .field("gravityScale", &CustomGravity::gravityScale)
        .field("globalGravity", &CustomGravity::globalGravity);
}

void CustomGravity::onStart() {
    // Left on, the built-in gravity would add to the custom one.
    if (plat::PhysicsBody* body = Rigidbody.get()) body->setUseGravity(false);
}

void CustomGravity::onFixedUpdate() {
    if (plat::PhysicsBody* body = Rigidbody.get())
        body->addAcceleration(glm::vec3(0.0f, globalGravity * gravityScale, 0.0f));
}

} // namespace pipette
