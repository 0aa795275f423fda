/*
 * Checks how a physics body turns gravity, accelerations, forces and impulses into motion. Two
 * tests run whole frames and use a small component to count the fixed steps that really happened,
 * so the expected values follow that count. The last one calls step() directly and needs no
 * frames.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsBody.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {
namespace {

// Stands in for a game component that gives a body its own gravity on every physics step.
class OwnGravity : public Component {
    PLAT_COMPONENT(OwnGravity, Component)
public:
    bool replaceGravity = true; // off: only counts the steps
    int steps = 0;
    static void describe(ClassBuilder<OwnGravity>&) {}
    void onStart() override {
        // Without this the body would fall under the engine's gravity as well as the one added on
        // each step.
        if (replaceGravity) object().getComponent<PhysicsBody>()->setUseGravity(false);
    }
    void onFixedUpdate() override {
        ++steps;
        if (replaceGravity) object().getComponent<PhysicsBody>()->addAcceleration({0, -2, 0});
    }
};
PLAT_DEFINE_COMPONENT(OwnGravity)

struct BodyTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        engine.time().setClock(std::make_shared<ManualClock>());
        engine.setFrameStep(1.0 / 60.0);
    }
};

TEST_F(BodyTest, GravityIntegratesOnFixedSteps) {
    SceneObject* o = engine.createObject("Ball");
    PhysicsBody* body = o->addComponent<PhysicsBody>();
    OwnGravity* counter = o->addComponent<OwnGravity>();
    counter->replaceGravity = false;
    for (int i = 0; i < 60; ++i) engine.runFrame();
    int n = counter->steps;
    // 60 frames of 1/60 s and steps of 0.02 s do not line up, so rounding may move the count by
    // one. The checks below use the real count.
    EXPECT_NEAR(n, 50, 1); // one second of 0.02 s steps
    const float dt = 0.02f, g = -9.81f;
    EXPECT_NEAR(body->velocity().y, g * dt * n, 1e-4f);
    // Velocity is updated before position, so the k-th step moves the body by k * g * dt * dt. For
    // 50 steps the sum is 1275 * 0.0004 * -9.81, about -5.0.
    EXPECT_NEAR(o->transform().position().y, g * dt * dt * n * (n + 1) / 2.0f, 1e-3f);
}

TEST_F(BodyTest, AccelerationAddedInTheStepActsOnThatStep) {
    SceneObject* o = engine.createObject("Coin");
    PhysicsBody* body = o->addComponent<PhysicsBody>();
    body->setMass(5.0f); // accelerations ignore mass
    OwnGravity* own = o->addComponent<OwnGravity>();
    for (int i = 0; i < 30; ++i) engine.runFrame();
    EXPECT_FALSE(body->useGravity());
    EXPECT_GT(own->steps, 0);
    // An acceleration that acted one step late would leave the speed 0.04 short, far beyond the
    // tolerance.
    EXPECT_NEAR(body->velocity().y, -2.0f * 0.02f * own->steps, 1e-4f);
}

TEST_F(BodyTest, ForcesDivideByMassAndImpulsesActAtOnce) {
    SceneObject* o = engine.createObject("Box");
    PhysicsBody* body = o->addComponent<PhysicsBody>();
    body->setUseGravity(false);
    body->setMass(2.0f);
    // An impulse changes velocity at once, before any step: 4 / 2 = 2.
    body->addForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(body->velocity(), glm::vec3(2, 0, 0));
    body->addForce({0, 0, 100}); // over the next step: 100 / 2 * 0.02 = 1
    body->step(0.02f, glm::vec3(0, -9.81f, 0));
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-5f);
    body->step(0.02f, glm::vec3(0));
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-5f); // the force was used up
    // The body still had speed from the pushes above, so an ordinary step would move it; a
    // kinematic one must stay put.
    body->setKinematic(true);
    glm::vec3 p = o->transform().position();
    body->step(0.02f, glm::vec3(0));
    EXPECT_EQ(o->transform().position(), p);
}

} // namespace
} // namespace plat
