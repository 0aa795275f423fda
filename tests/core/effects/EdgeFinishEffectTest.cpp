/*
 * Exercises an effect that is hidden while being assembled, takes its look from a border drawer,
 * and removes itself after a set lifetime. SetMesh moves the effect to the border, gives the
 * border's mesh to two kinds of emitter and recolours their gradients through the rule that
 * SetColor applies key by key. Each test builds its own engine and its own Effect, so nothing
 * carries over from one test to the next.
 */
#include <gtest/gtest.h>

#include "core/capture/DynamicMesh.h"
#include "core/effects/EdgeFinishEffect.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/MeshHolder.h"
#include "support/TestEngine.h"

using namespace pipette;

namespace {

struct Effect {
    explicit Effect(plat::Engine& engine) {
        plat::SceneObject* root = engine.createObject("EdgeFinishEffect");
        // The root stays inactive until the targets and gradients are in place, so the component
        // comes to life with its fields already filled.
        root->setActive(false);
        plat::SceneObject* sparks = engine.createObject("Sparks", &root->transform());
        plat::SceneObject* glow = engine.createObject("Glow", &root->transform());
        shape = sparks->addComponent<plat::ParticleEmitter>();
        meshed = glow->addComponent<plat::ParticleEmitter>();
        effect = root->addComponent<EdgeFinishEffect>();
        // The two lists are fed differently: an emitter listed here gets the border mesh as its
        // emission shape, while one in the mesh list gets it as the mesh it draws.
        effect->_shapeTargets = {shape->handle<plat::ParticleEmitter>()};
        effect->_rendererMeshTargets = {meshed->handle<plat::ParticleEmitter>()};
        plat::Gradient g;
        // One key for each side of the blue test and one close to its limit: blue 0 is recoloured,
        // blue 1 is kept, and 0.000001 still counts as none because it is below 0.00001.
        g.colorKeys = {{{0, 0, 0, 1}, 0.0f}, {{1, 1, 1, 1}, 0.4f}, {{0.3f, 0.2f, 0.000001f, 1}, 1.0f}};
        shape->colorOverLifetime = meshed->colorOverLifetime = g;
        root->setActive(true);
    }
    plat::ParticleEmitter* shape;
    plat::ParticleEmitter* meshed;
    EdgeFinishEffect* effect;
};

plat::MeshDrawer* border(plat::Engine& engine, bool withDynamicMesh) {
    plat::SceneObject* o = engine.createObject("Outline");
    o->transform().setPosition({1, 0, 2});
    o->addComponent<plat::MeshHolder>()->setMesh(plat::Mesh::quad());
    auto* drawer = o->addComponent<plat::MeshDrawer>();
    if (withDynamicMesh) o->addComponent<DynamicMesh>()->color = {0.2f, 0.4f, 0.6f, 1.0f};
    return drawer;
}

TEST(EdgeFinishEffect, TakesTheBorderMeshAndColour) {
    pipette::test::TestEngine w;
    Effect fx(w.engine);
    plat::MeshDrawer* mr = border(w.engine, true);
    fx.effect->SetMesh(mr);
    EXPECT_EQ(fx.effect->transform().position(), glm::vec3(1, 0, 2));
    // The checks below compare pointers, so an equal copy of the mesh would not pass.
    plat::Mesh* mesh = mr->object().getComponent<plat::MeshHolder>()->get();
    EXPECT_EQ(fx.shape->shapeMesh.get(), mesh);
    EXPECT_EQ(fx.meshed->renderMesh.get(), mesh);
    EXPECT_EQ(fx.shape->colorOverLifetime.colorKeys[0].color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST(EdgeFinishEffect, ABorderWithoutDynamicMeshGivesWhite) {
    pipette::test::TestEngine w;
    Effect fx(w.engine);
    fx.effect->SetMesh(border(w.engine, false));
    EXPECT_EQ(fx.shape->colorOverLifetime.colorKeys[0].color, glm::vec4(1.0f));
    EXPECT_EQ(fx.meshed->colorOverLifetime.colorKeys[0].color, glm::vec4(1.0f));
}

TEST(EdgeFinishEffect, OnlyKeysWithoutBlueTakeTheColour) {
    pipette::test::TestEngine w;
    Effect fx(w.engine);
    const glm::vec4 mc(0.9f, 0.1f, 0.5f, 0.8f);
    EdgeFinishEffect::SetColor(*fx.shape, mc);
    const auto& keys = fx.shape->colorOverLifetime.colorKeys;
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].color, mc) << "all four channels";
    EXPECT_EQ(keys[1].color, glm::vec4(1, 1, 1, 1)) << "a key with blue keeps its authored colour";
    EXPECT_EQ(keys[2].color, mc) << "blue below 0.00001 counts as none";
    // Recolouring must leave the key times alone, or the fade would shift.
    EXPECT_FLOAT_EQ(keys[1].time, 0.4f);
    EXPECT_FLOAT_EQ(keys[2].time, 1.0f);
}

TEST(EdgeFinishEffect, GoesAwayAfterItsLifetime) {
    pipette::test::TestEngine w;
    Effect fx(w.engine);
    fx.effect->lifetime = 0.5f;
    // A handle is kept because the object is destroyed while frames run; it then tests false,
    // where a raw pointer would dangle.
    plat::Handle<plat::SceneObject> root = fx.effect->object().handle();
    w.frames(30);
    EXPECT_TRUE(root);
    w.frames(3);
    EXPECT_FALSE(root);
}

} // namespace
