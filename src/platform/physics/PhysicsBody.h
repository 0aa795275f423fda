#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

namespace plat {

template <class T>
class ClassBuilder;

enum class ForceMode {
    Force = 0,          // mass-dependent, spread over the next physics step
    Acceleration = 1,   // mass-independent, over the next physics step
    Impulse = 2,        // mass-dependent, at once
    VelocityChange = 3  // mass-independent, at once
};

// A rigid body moved by the physics steps (fixed 0.02 s of game time): on each step its
// velocity gains gravity (unless its own gravity is off) and the forces and accelerations added
// since the last step, drag slows it, and its object moves by the velocity. Forces added in a
// component's onFixedUpdate act on the same step. Bodies do not collide; kinematic ones are
// moved only by code.
class PhysicsBody : public Component {
    PLAT_COMPONENT(PhysicsBody, Component)
public:
    float Mass = 1.0f;
    bool UseGravity = true;
    bool IsKinematic = false;
    float Drag = 0.0f;
    glm::vec3 Velocity{0.0f};

    static void describe(ClassBuilder<PhysicsBody>& c);

    glm::vec3 velocity() const { return Velocity; }
    void setVelocity(const glm::vec3& v) { Velocity = v; }
    float mass() const { return Mass; }
    void setMass(float m); // kept above zero
    bool useGravity() const { return UseGravity; }
    void setUseGravity(bool on) { UseGravity = on; }
    bool isKinematic() const { return IsKinematic; }
    void setKinematic(bool on) { IsKinematic = on; }

    void addForce(const glm::vec3& f, ForceMode mode = ForceMode::Force);
    void addAcceleration(const glm::vec3& a) { addForce(a, ForceMode::Acceleration); }

    // One physics step; the physics service calls it.
    void step(float dt, const glm::vec3& gravity);

    void onEnable() override;
    void onDisable() override;
    void onFieldsLoaded() override { setMass(Mass); }

private:
    glm::vec3 m_pendingAcceleration{0.0f}; // forces divided by mass, plus accelerations
};

} // namespace plat
