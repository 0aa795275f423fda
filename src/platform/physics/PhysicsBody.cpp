/*
 * Gathers forces between physics steps and turns them into velocity, then into movement by the new
 * velocity. Enabling and disabling put the body on and off the Physics service's list, which is
 * what gets step called.
 */
#include "platform/physics/PhysicsBody.h"

#include <algorithm>

#include "platform/physics/Physics.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {

namespace {
constexpr float kMinMass = 1e-6f;
}

PLAT_DEFINE_COMPONENT(PhysicsBody)

void PhysicsBody::describe(ClassBuilder<PhysicsBody>& c) {
    c.field("Mass", &PhysicsBody::Mass)
        .field("UseGravity", &PhysicsBody::UseGravity)
        .field("IsKinematic", &PhysicsBody::IsKinematic)
        .field("Drag", &PhysicsBody::Drag)
        .field("Velocity", &PhysicsBody::Velocity);
}

// The floor keeps addForce from dividing by zero: a mass of 0 or below becomes 1e-6.
void PhysicsBody::setMass(float m) { Mass = std::max(m, kMinMass); }

void PhysicsBody::addForce(const glm::vec3& f, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: m_pendingAcceleration += f / Mass; break;
    case ForceMode::Acceleration: m_pendingAcceleration += f; break;
    case ForceMode::Impulse: Velocity += f / Mass; break;
    case ForceMode::VelocityChange: Velocity += f; break;
    }
}

void PhysicsBody::step(float dt, const glm::vec3& gravity) {
    glm::vec3 a = m_pendingAcceleration;
    // Cleared before the kinematic return, so forces added while kinematic do not burst out once
    // that is switched off.
    m_pendingAcceleration = glm::vec3(0.0f);
    if (IsKinematic) return;
    if (UseGravity) a += gravity;
    Velocity += a * dt;
    // Drag 2 at dt 0.02 leaves 0.96 of the velocity; the floor of 0 keeps a large Drag * dt from
    // reversing it.
    Velocity *= std::max(0.0f, 1.0f - Drag * dt);
    Transform& t = transform();
    t.setPosition(t.position() + Velocity * dt);
}

void PhysicsBody::onEnable() { engine().service<Physics>().add(this); }
void PhysicsBody::onDisable() { engine().service<Physics>().remove(this); }

} // namespace plat
