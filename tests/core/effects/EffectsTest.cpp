/*
 * Covers three independent components over simulated time: a word that rises and fades, a camera
 * shake with a flash, and a gravity replacement. Each test builds a fresh engine, wires the
 * component's handles to its neighbours, and then steps whole frames to compare the state with
 * values worked out from the frame length. The default frame is 1/60 s, while the gravity test
 * picks its own step.
 */
#include <gtest/gtest.h>

#include "core/effects/CameraShake.h"
#include "core/effects/CustomGravity.h"
#include "core/effects/PerfectTip.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "support/TestEngine.h"

using namespace pipette;

namespace {

PerfectTip* makeTip(plat::Engine& engine, std::vector<std::string> words) {
    plat::SceneObject* o = engine.createObject("PerfectTip");
    auto* rect = o->addComponent<plat::UIRect>();
    rect->setAnchoredPosition({10, 100});
    auto* text = o->addComponent<plat::UIText>();
    auto* tip = o->addComponent<PerfectTip>();
    tip->Text = text->handle<plat::UIText>();
    tip->Words = std::move(words);
    return tip;
}

TEST(PerfectTip, WordIndexIsClampedToTheList) {
    pipette::test::TestEngine w;
    // Indexes past the end fall back to the last word and negative ones to the first: with three
    // words, 3 and 7 both give entry 2, and -1 gives entry 0.
    struct Case {
        int perfect;
        const char* word;
    } cases[] = {{0, "Good"}, {1, "Great"}, {2, "Perfect"}, {3, "Perfect"}, {7, "Perfect"}, {-1, "Good"}};
    for (const Case& c : cases) {
        PerfectTip* tip = makeTip(w.engine, {"Good", "Great", "Perfect"});
        tip->Setup(c.perfect);
        EXPECT_EQ(tip->Text->text(), c.word) << "match " << c.perfect;
    }
}

TEST(PerfectTip, RisesFadesAndGoesAway) {
    pipette::test::TestEngine w;
    PerfectTip* tip = makeTip(w.engine, {"Good"});
    tip->Dura = 1.0f;
    plat::Handle<plat::SceneObject> obj = tip->object().handle();
    // These raw pointers are valid only until the rise completes, so they are not used after the
    // second run of frames.
    plat::UIRect* rect = tip->object().getComponent<plat::UIRect>();
    plat::UIText* text = tip->Text.get();
    tip->Setup(0);
    w.frames(30);
    EXPECT_NEAR(rect->anchoredPosition().y, 115.0f, 0.01f) << "half of UpY after half of Dura, linear";
    EXPECT_NEAR(text->alpha(), 0.5f, 0.01f);
    EXPECT_EQ(rect->anchoredPosition().x, 10.0f);
    // This makes 61 frames in all, one more than the 60 that fill a Dura of one second.
    w.frames(31);
    EXPECT_FALSE(obj) << "destroyed when the rise completes";
}

TEST(CameraShake, ACallDuringAShakeExtendsItWithoutASecondRoutine) {
    pipette::test::TestEngine w;
    plat::SceneObject* cam = w.engine.createObject("Camera");
    cam->transform().setEulerAngles({30, 0, 0});
    plat::SceneObject* flashObj = w.engine.createObject("Flash");
    auto* flash = flashObj->addComponent<plat::SpriteDrawer>();
    // The flash starts hidden, so its being active later can only come from ShakeIt.
    flashObj->setActive(false);
    auto* shake = cam->addComponent<CameraShake>();
    shake->Flash = flash->handle<plat::SpriteDrawer>();
    shake->shakeAmount = 4;
    shake->shakeDuration = 0.5f;
    // The first frame lets the component record its resting amount and the camera's x angle, so
    // both must be set before it runs.
    w.frames(1);
    EXPECT_FLOAT_EQ(shake->defaultShake, 4);
    EXPECT_NEAR(shake->cameraXRot, 30, 1e-3);

    shake->ShakeIt();
    EXPECT_TRUE(shake->isRunning);
    EXPECT_TRUE(flashObj->activeSelf());
    int before = w.engine.routines().runningCount();
    w.frames(3);
    // The remaining time is read after three frames because it counts down; the second call adds
    // its 1 s to what is left, not to the original 0.5 s.
    float left = shake->shakeDuration;
    shake->ShakeCamera(2, 1);
    EXPECT_EQ(w.engine.routines().runningCount(), before) << "no second shake routine";
    EXPECT_FLOAT_EQ(shake->shakeDuration, left + 1);
    EXPECT_FLOAT_EQ(shake->startDuration, left + 1);
    EXPECT_NEAR(cam->transform().localEulerAngles().x, 30, 1e-3) << "the shake turns about y only";
    // 120 frames are 2 s, longer than the at most 1.5 s still to run, so the shake has ended and
    // hidden the flash.
    w.frames(120);
    EXPECT_FALSE(shake->isRunning);
    EXPECT_FALSE(flashObj->activeSelf());
}

TEST(CustomGravity, ReplacesTheWorldsGravity) {
    pipette::test::TestEngine w(0.02);
    plat::SceneObject* o = w.engine.createObject("Falling");
    auto* body = o->addComponent<plat::PhysicsBody>();
    auto* g = o->addComponent<CustomGravity>();
    g->Rigidbody = body->handle<plat::PhysicsBody>();
    g->gravityScale = 0.5f;
    w.frames(51); // the first frame starts the component, then 50 steps of 0.02 s
    EXPECT_FALSE(body->useGravity());
    // 50 steps of 0.02 s make 1 s, so half of 9.81 gives about -4.9; the tolerance of 0.2 is worth
    // about two steps.
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.5f, 0.2f);
}

} // namespace
