/*
 * Checks two effects that change what is drawn: one recolours listed particle systems without
 * touching the material they share with others, the other advances a water picture on the GPU. The
 * recolouring test follows material pointers as well as colours, to tell a private copy from a
 * change to the shared one. The rain test needs a real OpenGL ES context, so it opens an offscreen
 * display first and compares pixels read back before and after a run of frames.
 */
#include <gtest/gtest.h>

#include "core/effects/CustomRTRainUpdate.h"
#include "core/effects/ParticleModify.h"
#include "platform/content/Resources.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/Display.h"
#include "platform/render/FeedbackTexture.h"
#include "platform/render/Material.h"
#include "support/TestEngine.h"

using namespace pipette;

namespace {

TEST(ParticleModify, RecoloursEachSystemThroughItsOwnMaterial) {
    pipette::test::TestEngine w;
    auto shared = plat::Material::withShader(w.engine.service<plat::Resources>(), "Particle");
    shared->setColor({1, 1, 1, 1});
    plat::SceneObject* o = w.engine.createObject("Fx");
    auto* a = w.engine.createObject("A", &o->transform())->addComponent<plat::ParticleEmitter>();
    auto* b = w.engine.createObject("B", &o->transform())->addComponent<plat::ParticleEmitter>();
    auto* other = w.engine.createObject("Other")->addComponent<plat::ParticleEmitter>();
    // All three start on the same material, so a colour written straight into it would also show
    // on the emitter outside the list.
    for (auto* e : {a, b, other}) e->material = plat::Asset<plat::Material>(shared);
    auto* modify = o->addComponent<ParticleModify>();
    modify->PsrColorNeedSets = {a->handle<plat::ParticleEmitter>(), b->handle<plat::ParticleEmitter>()};

    modify->SetColor({0.2f, 0.6f, 0.9f, 1});
    // The pointer is kept to show that a second SetColor reuses the private material instead of
    // making another one.
    plat::Material* first = a->material.get();
    EXPECT_EQ(a->material->color(), glm::vec4(0.2f, 0.6f, 0.9f, 1));
    EXPECT_EQ(b->material->color(), glm::vec4(0.2f, 0.6f, 0.9f, 1));
    // The listed systems must not share one copy between them either.
    EXPECT_NE(a->material.get(), b->material.get());
    EXPECT_EQ(other->material->color(), glm::vec4(1)) << "a system outside the list keeps the shared colour";
    modify->SetColor({1, 0, 0, 1});
    EXPECT_EQ(a->material.get(), first) << "the own material is made once";
    EXPECT_EQ(a->material->color(), glm::vec4(1, 0, 0, 1));
}

TEST(CustomRTRainUpdate, StepsTheRainPictureEveryFrame) {
    plat::DisplayOptions o;
    o.offscreen = true;
    o.width = 64;
    o.height = 64;
    auto display = plat::Display::open(o);
    ASSERT_TRUE(display) << "no OpenGL ES context";
    {
        // The engine lives in an inner block so that it is torn down while the display and its
        // context still exist.
        pipette::test::TestEngine w;
        plat::SceneObject* obj = w.engine.createObject("Rain");
        obj->setActive(false);
        auto* rain = obj->addComponent<CustomRTRainUpdate>();
        rain->RainCustomRT = plat::Asset<plat::FeedbackTexture>(
            w.engine.service<plat::Resources>().load<plat::FeedbackTexture>("RenderTextures/Rain"));
        ASSERT_TRUE(rain->RainCustomRT);
        obj->setActive(true);
        // This is read before any frame has run, so it shows the starting picture, with red at the
        // resting value 128.
        plat::Image calm = rain->RainCustomRT->current().readPixels();
        ASSERT_GT(calm.width(), 0);
        EXPECT_EQ(calm.at(10, 10), glm::u8vec4(128, 128, 0, 255)) << "initialised to still water";

        w.frames(30);
        // Each frame makes four update passes, so 30 frames give 120.
        EXPECT_EQ(rain->RainCustomRT->updateCount(), 30 * 4);
        plat::Image wet = rain->RainCustomRT->current().readPixels();
        // Every fourth pixel in both directions is sampled, and a red value more than 3 away from
        // 128 counts as disturbed, which leaves small rounding differences out.
        int rippled = 0;
        for (int y = 0; y < wet.height(); y += 4)
            for (int x = 0; x < wet.width(); x += 4)
                if (std::abs(int(wet.at(x, y).r) - 128) > 3) ++rippled;
        EXPECT_GT(rippled, 20) << "drops have landed and spread";
    }
}

} // namespace
