/*
 * Checks the particle simulation without drawing it: emission, ageing, movement, shapes, child
 * emitters and colour. Most tests set an emitter's public fields, then advance it by hand with
 * simulate() or add particles directly with emit(), and read the particle list. Two of the
 * engine's inputs, the frame step and the time scale, matter only in the test that runs real
 * frames. A shared helper gives emitters the same seed, a long life and no steady emission, so
 * particle counts come from what each test adds.
 */
#include <gtest/gtest.h>

#include "platform/particles/ParticleEmitter.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"

using namespace plat;

namespace {

class ParticleEmitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.time().setClock(clock);
        // A fixed step makes each frame worth 1/60 s of game time, whatever the real time is.
        engine.setFrameStep(1.0 / 60.0);
    }
    // Emitters that only move when the test says so (no per-frame updates run here).
    ParticleEmitter* make(const std::string& name = "Fx", Transform* parent = nullptr) {
        SceneObject* o = engine.createObject(name, parent);
        auto* e = o->addComponent<ParticleEmitter>();
        // The fixed seed keeps random directions and positions the same from run to run. With a
        // life of 10 s and a rate of 0, no particle dies or appears unless a test changes these
        // fields.
        e->seed = 7;
        e->lifetime = 10.0f;
        e->rateOverTime = 0.0f;
        return e;
    }
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Engine engine;
};

TEST_F(ParticleEmitterTest, BurstsAndRateFollowTheCycle) {
    ParticleEmitter* e = make();
    e->rateOverTime = 10.0f;
    e->duration = 1.0f;
    e->bursts = {{0.0f, 5}, {0.5f, 3}};
    // step of 0.25 s: bursts in [t, t + 0.25), 2.5 particles of rate (fractions carry)
    struct Step {
        int total;
        float cycleTime;
    };
    // Step 1 gives 5 from the burst and 2 of 2.5 from the rate, so 7. The carried half makes the
    // next step 3, so 10. The burst at 0.5 belongs to the step that starts there: 3 + 2 = 15. Then
    // 3 more make 18 as the cycle wraps to 0, and the first burst fires again: 5 + 2 = 25.
    const Step steps[] = {{7, 0.25f}, {10, 0.5f}, {15, 0.75f}, {18, 0.0f}, {25, 0.25f}};
    for (const Step& s : steps) {
        e->simulate(0.25f);
        EXPECT_EQ(e->particleCount(), s.total) << "at cycle time " << s.cycleTime;
        EXPECT_NEAR(e->cycleTime(), s.cycleTime, 1e-5f);
    }
    EXPECT_TRUE(e->isPlaying());
}

TEST_F(ParticleEmitterTest, OneShotEndsEmissionAndParticlesFinishTheirLives) {
    ParticleEmitter* e = make();
    e->looping = false;
    e->duration = 0.5f;
    e->rateOverTime = 0.0f;
    e->bursts = {{0.0f, 4}};
    e->lifetime = 1.0f;
    e->simulate(0.3f);
    EXPECT_TRUE(e->isPlaying());
    // At 0.6 s the 0.5 s cycle is over. Emission has ended, but the four particles are younger
    // than their 1 s life, so isPlaying() is false while isAlive() stays true.
    e->simulate(0.3f);
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(e->particleCount(), 4);
    EXPECT_TRUE(e->isAlive());
    e->simulate(0.5f); // ages 1.1: past their lifetime
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->isAlive());
    e->play();
    e->simulate(0.1f);
    EXPECT_EQ(e->particleCount(), 4) << "playing again starts a new cycle with its bursts";
}

TEST_F(ParticleEmitterTest, GravityPullsDownFrameByFrame) {
    ParticleEmitter* e = make();
    e->rateOverTime = 0.0f;
    e->bursts = {{0.0f, 1}};
    e->startSpeed = 0.0f;
    e->gravity = 1.0f;
    e->simulationSpace = SimulationSpace::World;
    e->simulate(0.1f);
    // Four more steps make five in all, and the particle already moves in the step that creates
    // it. The sum 1 + 2 + 3 + 4 + 5 is the 15 below, about 1.47 units of fall.
    for (int i = 1; i < 5; ++i)
        e->simulate(0.1f);
    // velocity first, then position: y = -g dt^2 (1 + 2 + ... + n)
    ASSERT_EQ(e->particleCount(), 1);
    EXPECT_NEAR(e->particles()[0].position.y, -9.81f * 0.01f * 15.0f, 1e-3f);
}

TEST_F(ParticleEmitterTest, StopClearAndPlayReachChildEmitters) {
    ParticleEmitter* parent = make("Fx");
    ParticleEmitter* child = make("Spark", &parent->transform());
    for (ParticleEmitter* e : {parent, child})
        e->bursts = {{0.0f, 2}};
    parent->simulate(0.1f);
    child->simulate(0.1f);
    parent->stop();
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 2) << "stopping keeps living particles";
    parent->clear();
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    // With false only this emitter starts; the plain call further down also starts the children.
    parent->play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    child->object().setActive(false);
    parent->play();
    EXPECT_TRUE(child->isPlaying()) << "inactive children are reached too";
}

TEST_F(ParticleEmitterTest, FramesOfGameTimeDriveTheSimulation) {
    ParticleEmitter* e = make();
    // 60 per second at 1/60 s a frame is one new particle per frame.
    e->rateOverTime = 60.0f;
    engine.runFrame();
    int after1 = e->particleCount();
    EXPECT_EQ(after1, 1);
    engine.time().setTimeScale(0.0f);
    for (int i = 0; i < 5; ++i)
        engine.runFrame();
    EXPECT_EQ(e->particleCount(), after1) << "a time scale of 0 freezes particles";
    engine.time().setTimeScale(1.0f);
    engine.runFrame();
    EXPECT_EQ(e->particleCount(), 2);
}

TEST_F(ParticleEmitterTest, PlayOnAwakeOffWaitsForPlay) {
    SceneObject* o = engine.createObject("Fx");
    // The object is inactive while the component is added, so playOnAwake is already off when
    // activation wakes the emitter.
    o->setActive(false);
    auto* e = o->addComponent<ParticleEmitter>();
    e->playOnAwake = false;
    o->setActive(true);
    EXPECT_FALSE(e->isPlaying());
    e->simulate(1.0f);
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(ParticleEmitterTest, ShapesPlaceAndAimParticles) {
    ParticleEmitter* sphere = make("Sphere");
    sphere->shape = EmitterShape::Sphere;
    sphere->shapeRadius = 2.0f;
    ParticleEmitter* cone = make("Cone");
    cone->shape = EmitterShape::Cone;
    cone->shapeRadius = 1.5f;
    cone->shapeAngle = 30.0f;
    ParticleEmitter* surface = make("Surface");
    surface->shape = EmitterShape::Mesh;
    auto floor = std::make_shared<Mesh>();
    // A floor 3 wide and 2 deep in the xz plane. The corner order makes its normals point along
    // +y, and particles leave along the normal, hence the exact velocity expected below.
    floor->setVertices({{0, 0, 0}, {0, 0, 2}, {3, 0, 2}, {3, 0, 0}});
    floor->setIndices({0, 1, 2, 0, 2, 3});
    floor->recalculateNormals();
    surface->setShapeMesh(floor);
    for (ParticleEmitter* e : {sphere, cone, surface}) {
        e->startSpeed = 1.0f;
        e->emit(200);
        ASSERT_EQ(e->particleCount(), 200);
    }
    // The cone opens along +z. At speed 1, a direction within 30 degrees of the axis has a z
    // velocity of at least cos 30, about 0.866.
    float coneLimit = std::cos(glm::radians(30.0f)) - 1e-4f;
    // Start values beyond the floor on the wrong side, so the first particle replaces both.
    glm::vec3 lo(10), hi(-10);
    for (const auto& p : sphere->particles()) {
        EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
        EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(p.velocity, p.position), -1e-4f) << "outwards";
    }
    for (const auto& p : cone->particles()) {
        EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
        EXPECT_LE(glm::length(glm::vec2(p.position)), 1.5f + 1e-4f);
        EXPECT_GE(p.velocity.z, coneLimit);
    }
    for (const auto& p : surface->particles()) {
        EXPECT_NEAR(p.position.y, 0.0f, 1e-5f);
        EXPECT_EQ(p.velocity, glm::vec3(0, 1, 0));
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    EXPECT_GE(lo.x, -1e-4f);
    EXPECT_LE(hi.x, 3.0f + 1e-4f);
    EXPECT_GT(hi.x - lo.x, 2.5f) << "the whole surface is used";
    EXPECT_GT(hi.z - lo.z, 1.5f);
}

TEST_F(ParticleEmitterTest, LocalParticlesFollowTheEmitterWorldOnesStay) {
    ParticleEmitter* local = make("Local");
    ParticleEmitter* world = make("World");
    world->simulationSpace = SimulationSpace::World;
    for (ParticleEmitter* e : {local, world}) {
        e->startSpeed = 0.0f;
        e->shapeRadius = 0.0f;
        // Emitted at x = 5 and then moved back to the origin: the local particle keeps its offset
        // of 0 from the emitter, while the world one keeps x = 5.
        e->transform().setPosition({5, 0, 0});
        e->emit(1);
        e->transform().setPosition({0, 0, 0});
    }
    EXPECT_EQ(local->particles()[0].position, glm::vec3(0)) << "kept in emitter space";
    EXPECT_EQ(world->particles()[0].position, glm::vec3(5, 0, 0)) << "kept where it was born";
}

TEST_F(ParticleEmitterTest, CapAndSeedMakeRunsRepeatable) {
    ParticleEmitter* a = make("A");
    ParticleEmitter* b = make("B");
    // Asking for 50 fills only up to the cap of 10. Both emitters got the same seed from make(),
    // so their velocities must match exactly, one by one.
    a->maxParticles = b->maxParticles = 10;
    a->emit(50);
    b->emit(50);
    EXPECT_EQ(a->particleCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
}

TEST_F(ParticleEmitterTest, ColourOverLifetimeTintsTheStartColour) {
    ParticleEmitter* e = make();
    e->startColor = {1, 1, 1, 0.5f};
    e->lifetime = 2.0f;
    e->colorOverLifetime.colorKeys = {{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}};
    e->emit(1);
    e->simulate(1.0f);
    ParticleEmitter::Particle p = e->particles()[0];
    EXPECT_EQ(e->particleColor(p), glm::vec4(1, 1, 1, 0.5f)) << "off until enabled";
    e->colorOverLifetimeEnabled = true;
    // Halfway through the 2 s life the gradient gives half red and half blue. It multiplies the
    // start colour, so alpha stays 0.5. The same particle copy gives a new result, since the
    // colour is worked out on each call.
    EXPECT_EQ(e->particleColor(p), glm::vec4(0.5f, 0, 0.5f, 0.5f));
}

} // namespace
