/*
 * Checks the small components that end or hide their object after a delay, on an animation event
 * or when hidden, and the one that relays a clip's end to listeners. Timed cases step the engine
 * frame by frame and watch a handle until it empties, while the event cases read the destroyed
 * mark straight after the call. Changing the time scale separates delays in game time from those
 * in real time.
 */
#include <gtest/gtest.h>

#include "framework/FrameworkClasses.h"
#include "framework/utils/AnimationEvent.h"
#include "framework/utils/AutoDesactive.h"
#include "framework/utils/AutoDestroy.h"
#include "platform/content/Template.h"
#include "platform/runtime/Reflection.h"
#include "support/ProfileWorld.h"

namespace pipette {
namespace {

class LifeComponentsTest : public ::testing::Test {
protected:
    test::ProfileWorld world;
    // Frames until the object is destroyed, at most `limit`. A handle, as the object is freed
    // at the end of the frame that destroys it.
    int framesUntilDestroyed(plat::SceneObject* o, int limit) {
        plat::Handle<plat::SceneObject> h = o->handle();
        // The frame runs before the check, so the count starts at 1, and -1 means the object
        // outlived the limit.
        for (int f = 1; f <= limit; ++f) {
            world.engine.runFrame();
            if (!h) return f;
        }
        return -1;
    }
};

TEST_F(LifeComponentsTest, AutoDestroyEndsItsObjectAfterItsDelayOfGameTime) {
    plat::SceneObject* o = world.engine.createObject("Puff");
    o->addComponent<AutoDestroy>(); // 0.3 s: the routine starts in frame 1 and runs out 18 frames later
    EXPECT_EQ(framesUntilDestroyed(o, 60), 19);

    plat::SceneObject* frozen = world.engine.createObject("Frozen");
    // The delay can still be changed here because the routine starts in the first frame, not in
    // addComponent. At normal speed 0.1 s is about 6 frames, so 30 frames would be ample; at time
    // scale 0 the delay does not advance at all.
    frozen->addComponent<AutoDestroy>()->delay = 0.1f;
    world.engine.time().setTimeScale(0.0f);
    EXPECT_EQ(framesUntilDestroyed(frozen, 30), -1);
}

TEST_F(LifeComponentsTest, AutoDesactiveCountsGameOrRealTime) {
    world.engine.time().setTimeScale(0.0f); // paused game
    plat::SceneObject* game = world.engine.createObject("Game");
    plat::SceneObject* real = world.engine.createObject("Real");
    auto* g = game->addComponent<AutoDesactive>();
    auto* r = real->addComponent<AutoDesactive>();
    g->Delay = r->Delay = 0.5f;
    r->IgnoreTimeScale = true;
    world.engine.runFrame();
    EXPECT_FALSE(real->isDestroyed()); // nothing happens before Init
    // Taken up front because an object that ends is freed with its frame, after which the raw
    // pointer could not be asked.
    plat::Handle<plat::SceneObject> gameHandle = game->handle();
    g->Init();
    r->Init();
    // These frames run for both objects, so the game-time one has had the same wait when its
    // handle is checked.
    EXPECT_GT(framesUntilDestroyed(real, 60), 0);
    EXPECT_TRUE(gameHandle);
}

TEST_F(LifeComponentsTest, AutoDesactiveEndsOnAnimationEventOrWhenHidden) {
    plat::SceneObject* plain = world.engine.createObject("Plain");
    auto* p = plain->addComponent<AutoDesactive>();
    p->OnAnimationPlayFinished(1);
    // Without a switch set, this hides the object and leaves it alive.
    p->Desactive();
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_FALSE(plain->isDestroyed()); // neither switch is set

    plat::SceneObject* byAnim = world.engine.createObject("ByAnim");
    auto* a = byAnim->addComponent<AutoDesactive>();
    a->DismissByAnimEvent = true;
    // Called by registered name with a text argument, while the direct call above passes a number
    // to a method of a different name.
    EXPECT_TRUE(a->callMethod("OnAnimationPlayFinished2", "fade"));
    EXPECT_TRUE(byAnim->isDestroyed());

    plat::SceneObject* byHide = world.engine.createObject("ByHide");
    auto* h = byHide->addComponent<AutoDesactive>();
    h->DismissWhenInvisible = true;
    h->Desactive();
    EXPECT_TRUE(byHide->isDestroyed());
}

TEST_F(LifeComponentsTest, AnimationEventRelaysTheClipEnd) {
    plat::SceneObject* o = world.engine.createObject("Screen");
    auto* relay = o->addComponent<AnimationEvent>();
    // The result is true even with no listener, so it does not tell whether anyone heard the
    // event.
    EXPECT_TRUE(relay->callMethod("OnAnimFinished")); // nobody listens: nothing happens
    int heard = 0;
    relay->onAnimFinished.Add([&] { ++heard; });
    relay->callMethod("OnAnimFinished");
    EXPECT_EQ(heard, 1);
}

TEST_F(LifeComponentsTest, ContentNamesTheComponentsByClassName) {
    // Comes before the template is used, because the content refers to the components by these
    // class names.
    registerFrameworkClasses();
    auto t = plat::Template::fromJson(
        {{"name", "Fx"},
         {"components", {{{"type", "AutoDestroy"}, {"fields", {{"delay", 0.05}}}}, {{"type", "AnimationEvent"}}}}},
        "test");
    ASSERT_TRUE(t);
    plat::SceneObject* o = t->instantiate(world.engine);
    ASSERT_NE(o->getComponent<AutoDestroy>(), nullptr);
    EXPECT_FLOAT_EQ(o->getComponent<AutoDestroy>()->delay, 0.05f);
    EXPECT_NE(o->getComponent<AnimationEvent>(), nullptr);
    // A delay of 0.05 s is about 3 frames, so 10 are enough to show that the value from the
    // content drives the routine.
    EXPECT_GT(framesUntilDestroyed(o, 10), 0);
}

} // namespace
} // namespace pipette
