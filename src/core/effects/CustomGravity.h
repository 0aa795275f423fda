#pragma once
#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
class PhysicsBody;
} // namespace plat

namespace pipette {

// Gravity of its own strength for one rigid body, in place of the world's.
class CustomGravity : public plat::Component {
    PLAT_COMPONENT(CustomGravity, plat::Component)
public:
    plat::Handle<plat::PhysicsBody> Rigidbody;
    float gravityScale = 1.0f;
    float globalGravity = -9.81f;

    static void describe(plat::ClassBuilder<CustomGravity>& c);

    void onStart() override;
    void onFixedUpdate() override;
};

} // namespace pipette
