/*
 * Checks how particles look on screen by rendering a frame and reading single pixels. A test
 * places a camera, emits one motionless particle at a known point and compares colours inside and
 * just outside its expected outline. World points are projected through the main camera, so a
 * camera has to exist before a pixel is looked up.
 */
#include "platform/particles/ParticleEmitter.h"
#include "support/RenderFixture.h"

using namespace plat;
using pipette::test::RenderFixture;
using pipette::test::near;

namespace {

class ParticleRenderTest : public RenderFixture {
protected:
    ParticleEmitter* emitter(glm::vec3 at) {
        SceneObject* o = engine->createObject("Fx");
        o->transform().setPosition(at);
        auto* e = o->addComponent<ParticleEmitter>();
        e->rateOverTime = 0.0f;
        e->startSpeed = 0.0f;
        // No speed and no radius: the particle is born exactly at the emitter and stays there, so
        // the pixel positions can be computed.
        e->shapeRadius = 0.0f;
        e->lifetime = 10.0f;
        // White, so the pixels show the particle's own colour unchanged.
        auto m = material("Particle", {1, 1, 1, 1});
        m->setBlend(BlendMode::Alpha);
        e->material = Asset<Material>(m);
        return e;
    }
    glm::u8vec4 at(const Image& img, glm::vec3 world) {
        glm::vec3 s = Camera::main()->worldToScreenPoint(world);
        return img.at(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

TEST_F(ParticleRenderTest, BillboardsFaceTheCameraInTheirLifetimeColour) {
    // A camera looking down at an angle: a billboard still shows as a full square.
    makeCamera({0, 4, -4}, {45, 0, 0});
    ParticleEmitter* e = emitter({0.5f, 0, 0});
    e->startSize = 0.6f;
    e->lifetime = 2.0f;
    e->colorOverLifetimeEnabled = true;
    e->colorOverLifetime.colorKeys = {{{0, 1, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}};
    e->emit(1);
    e->simulate(1.0f); // half way through its life
    Image img = frame();
    EXPECT_TRUE(near(at(img, {0.5f, 0, 0}), {0, 0.5f, 0.5f, 1}, 4));
    // Corners of the billboard lie along the camera's right and up, not on the table.
    Transform& cam = Camera::main()->transform();
    // Half the size of 0.6 is 0.3, so 0.25 along both camera axes is still inside the square,
    // close to its corner.
    glm::vec3 corner = glm::vec3(0.5f, 0, 0) + (cam.right() + cam.up()) * 0.25f;
    EXPECT_TRUE(near(at(img, corner), {0, 0.5f, 0.5f, 1}, 4));
    EXPECT_TRUE(near(at(img, {-0.5f, 0, 0}), {0, 0, 0, 1}));
    EXPECT_EQ(renderer().frameStats().drawCalls, 1);
}

TEST_F(ParticleRenderTest, MeshParticlesDrawTheGivenMeshScaledBySize) {
    makeCamera({0, 0, -5});
    ParticleEmitter* e = emitter({0, 0, 0});
    e->renderMode = ParticleRenderMode::Mesh;
    auto bar = std::make_shared<Mesh>();
    // A wide, flat bar: 3 x 0.2 at size 1.
    bar->setVertices({{-1.5f, -0.1f, 0}, {-1.5f, 0.1f, 0}, {1.5f, 0.1f, 0}, {1.5f, -0.1f, 0}});
    bar->setIndices({0, 1, 2, 0, 2, 3});
    e->setRenderMesh(bar);
    // Halves the bar to 1.5 x 0.1, reaching 0.75 to each side and 0.05 up and down. So x = 0.7
    // hits it, while x = 0.8 and y = 0.2 miss.
    e->startSize = 0.5f;
    e->startColor = {1, 0, 0, 1};
    e->emit(1);
    Image img = frame();
    EXPECT_TRUE(near(at(img, {0.7f, 0, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(near(at(img, {0, 0.2f, 0}), {0, 0, 0, 1})) << "0.05 tall at size 0.5";
    EXPECT_TRUE(near(at(img, {0.8f, 0, 0}), {0, 0, 0, 1})) << "0.75 wide on each side at size 0.5";
}

TEST_F(ParticleRenderTest, DefaultMaterialDrawsSoftRoundBillboards) {
    makeCamera({0, 0, -3});
    SceneObject* o = engine->createObject("Fx");
    // Added directly rather than through emitter(), which would assign a material and hide the
    // default one.
    auto* e = o->addComponent<ParticleEmitter>();
    e->startSpeed = 0.0f;
    e->shapeRadius = 0.0f;
    e->startSize = 1.0f;
    e->rateOverTime = 0.0f;
    e->emit(1);
    Image img = frame();
    EXPECT_TRUE(near(at(img, {0, 0, 0}), {1, 1, 1, 1}, 4));
    // Inside the square, whose corner is at 0.5,0.5, but about 0.64 from the centre and so outside
    // a circle of radius 0.5.
    EXPECT_TRUE(near(at(img, {0.45f, 0.45f, 0}), {0, 0, 0, 1}, 4)) << "the square's corner is cut off";
}

} // namespace
