/*
 * Runs the tween system inside a small test engine and compares the values it writes with
 * hand-worked ones. A test makes a tween through a helper, chains its settings, lets whole frames
 * pass, and reads what the setter wrote along with the state of the handle. Because a frame is a
 * fixed step, times turn into frame counts and most expectations are plain fractions. Later tests
 * combine tweens with routines, transforms and colours, and the last checks the easing functions
 * alone, with no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Routine.h"
#include "platform/tween/TweenHelpers.h"
#include "platform/tween/TweenManager.h"
#include "support/TestEngine.h"

namespace plat {
namespace {

// A component whose one float is the thing being tweened, so a test can read the result directly
// or change it behind the tween's back.
struct TweenHolder : Component {
    float value = 0.0f;
    // Counts calls of the setter, which tells a tween that has written nothing apart from one that
    // wrote the value already there.
    int sets = 0;
    // The lambdas hold a bare this, so they must not be called once the component is gone. Passing
    // *this as the target ties the tween to the holder, which is what lets killTweens find it and
    // lets destruction of the object stop it.
    FloatTweenPtr tweenValue(float to, float duration) {
        return tweenFloat([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++sets;
                          },
                          to, duration, *this);
    }
};

class TweenTest : public ::testing::Test {
protected:
    // Makes a new object on each call, so two calls give two independent targets even under the
    // same name.
    TweenHolder& holder(const std::string& name = "Holder") {
        return *w.engine.createObject(name)->addComponent<TweenHolder>();
    }
    // The default step is 1/60 s, so in this fixture's tests 0.1 s is 6 frames and 0.5 s is 30.
    pipette::test::TestEngine w;
};

TEST_F(TweenTest, LinearFloatTweenHitsExactValuesFrameByFrame) {
    TweenHolder& h = holder();
    int updates = 0, completes = 0;
    auto t = h.tweenValue(1.0f, 0.5f);
    t->setEase(Ease::Linear).onUpdate([&] { ++updates; }).onComplete([&] { ++completes; });
    // Made before the frame's Tweens phase: frame k shows k/30 of the way, frame 30 lands.
    struct Row {
        int frame;
        float value;
        bool active;
    };
    // The last row lies 10 frames past the end, to show that a finished tween neither moves on nor
    // becomes active again.
    const Row rows[] = {{1, 1.0f / 30, true}, {15, 0.5f, true}, {29, 29.0f / 30, true}, {30, 1.0f, false}, {40, 1.0f, false}};
    int frame = 0;
    for (const Row& r : rows) {
        // Row frames are absolute while frames() takes a count, so the difference is passed: 1,
        // 14, 14, 1 and then 10.
        w.frames(r.frame - frame);
        frame = r.frame;
        EXPECT_NEAR(h.value, r.value, 1e-5f) << "frame " << r.frame;
        EXPECT_EQ(t->isActive(), r.active) << "frame " << r.frame;
    }
    EXPECT_EQ(h.value, 1.0f); // the last step writes the exact end value
    // One update for each of the 30 frames, the landing frame included, and none in the 10 idle
    // frames after it.
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(w.engine.service<TweenManager>().activeCount(), 0);
}

// The 0.05 s delay is 3 frames and the 0.1 s run is 6. The start is 4, not the 0 that was there
// when the tween was made, so half way gives 4 + (10 - 4) * 0.5 = 7.
TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    TweenHolder& h = holder();
    auto t = h.tweenValue(10.0f, 0.1f);
    t->setDelay(0.05f).setEase(Ease::Linear);
    w.frames(2);
    EXPECT_EQ(h.sets, 0); // still waiting
    h.value = 4.0f;       // someone else moved it meanwhile
    w.frames(1);          // 0.05 s: the delay is over, the start is read, nothing moved yet
    EXPECT_NEAR(t->startValue(), 4.0f, 1e-6f);
    w.frames(3);
    EXPECT_NEAR(h.value, 7.0f, 1e-3f);
    w.frames(3);
    EXPECT_EQ(h.value, 10.0f);
}

// A relative end is added to the start value, so 3 with an end of 2 lands on 5. An explicit start
// replaces the current value: the second tween runs from 0 to 1 although the holder stands at 5,
// and shows 0.5 after 3 of its 6 frames.
TEST_F(TweenTest, FromAndRelativeEnds) {
    TweenHolder& h = holder();
    h.value = 3.0f;
    auto up = h.tweenValue(2.0f, 0.1f);
    up->setRelative().setEase(Ease::Linear);
    w.frames(6);
    EXPECT_EQ(h.value, 5.0f);

    auto from = h.tweenValue(1.0f, 0.1f);
    from->setFrom(0.0f).setEase(Ease::Linear);
    w.frames(3);
    EXPECT_NEAR(h.value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    TweenHolder& h = holder();
    int completes = 0;
    auto a = h.tweenValue(1.0f, 1.0f);
    a->setEase(Ease::Linear).onComplete([&] { ++completes; });
    w.frames(6);
    a->kill();
    // Frame 6 of 60 leaves the value part way; a plain kill must keep it there, without jumping to
    // the end or calling onComplete.
    float stopped = h.value;
    w.frames(6);
    EXPECT_EQ(h.value, stopped);
    EXPECT_FALSE(a->isActive());
    EXPECT_EQ(completes, 0);

    auto b = h.tweenValue(8.0f, 1.0f);
    b->onComplete([&] { ++completes; });
    w.frames(1);
    // Killing with true writes the end value at once and calls onComplete, although only 1 of 60
    // frames has run.
    b->kill(true);
    EXPECT_EQ(h.value, 8.0f);
    EXPECT_TRUE(b->isComplete());
    EXPECT_EQ(completes, 1);
    b->kill(true); // a finished tween stays finished
    EXPECT_EQ(completes, 1);
}

// The loop count covers the first run too, so two loops of 0.1 s take 12 frames in all. Restart
// jumps back to the start value for the second loop, while Yoyo plays it backwards.
TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
    TweenHolder& h = holder();
    auto restart = h.tweenValue(1.0f, 0.1f);
    restart->setEase(Ease::Linear).setLoops(2);
    w.frames(9); // 0.15 s: half way through the second loop
    EXPECT_NEAR(h.value, 0.5f, 1e-4f);
    w.frames(3);
    EXPECT_EQ(h.value, 1.0f);
    EXPECT_TRUE(restart->isComplete());

    TweenHolder& g = holder("G");
    auto yoyo = g.tweenValue(1.0f, 0.1f);
    yoyo->setEase(Ease::Linear).setLoops(2, LoopType::Yoyo);
    // 8 frames are 2 past the 6-frame forward loop, so the value has come back by 2/6 from 1.
    w.frames(8); // 0.1333 s: a third of the way back
    EXPECT_NEAR(g.value, 2.0f / 3, 1e-4f);
    w.frames(4);
    EXPECT_EQ(g.value, 0.0f); // an even number of yoyo loops ends where it began
    EXPECT_TRUE(yoyo->isComplete());

    int completes = 0;
    auto endless = h.tweenValue(5.0f, 0.1f);
    endless->setLoops(-1).onComplete([&] { ++completes; });
    // 100 frames are 16 full loops and 4 frames of the next. Endless loops do not count as
    // completion on the way, so onComplete is first called by the kill below.
    w.frames(100);
    EXPECT_TRUE(endless->isActive());
    endless->kill(true); // ends the loop it is in
    EXPECT_EQ(h.value, 5.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    TweenHolder& a = holder("A");
    TweenHolder& b = holder("B");
    auto a1 = a.tweenValue(1.0f, 1.0f);
    // A colour tween with a getter and setter that touch nothing of the holder: it is found by its
    // target alone, whatever its value type.
    auto a2 = tweenColor([] { return glm::vec4(0.0f); }, [](const glm::vec4&) {}, glm::vec4(1.0f), 1.0f, a);
    auto nested = a.tweenValue(2.0f, 1.0f);
    // The sequence has no target of its own, so killing by holder A reaches the nested tween but
    // not the sequence around it.
    auto seq = makeSequence(TweenTarget::none());
    seq->append(nested);
    auto b1 = b.tweenValue(1.0f, 1.0f);
    w.frames(2);
    // The three are a1, a2 and nested, so a tween inside a sequence is counted as well.
    EXPECT_EQ(killTweens(a), 3);
    EXPECT_FALSE(a1->isActive());
    EXPECT_FALSE(a2->isActive());
    EXPECT_FALSE(nested->isActive());
    EXPECT_TRUE(seq->isActive()); // the sequence plays on, without the tween
    float frozen = a.value;
    w.frames(3);
    EXPECT_EQ(a.value, frozen);
    EXPECT_TRUE(b1->isActive());
    EXPECT_GT(b.value, 0.0f);
    EXPECT_EQ(killTweens(TweenTarget::none()), 0); // no key matches nothing

    // Everything at once, landing on the end values.
    TweenManager& tweens = w.engine.service<TweenManager>();
    // Only the sequence and b1 are still alive at this point, hence 2.
    EXPECT_EQ(tweens.killAll(true), 2);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_TRUE(b1->isComplete());
    EXPECT_EQ(tweens.activeCount(), 0);
}

// Destroying the target must end the tween without an update or a completion call, since its
// setter would write into a component that is going away. The counters live in the test body, so
// they can be read after the object is freed.
TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    TweenHolder& h = holder();
    int completes = 0, updates = 0;
    auto t = h.tweenValue(1.0f, 0.5f);
    t->onComplete([&] { ++completes; }).onUpdate([&] { ++updates; });
    w.frames(3);
    w.engine.destroy(&h.object());
    // Taken after destroy() but before the next frame, so an update in the frame that still holds
    // the object would be noticed.
    int updatesBefore = updates;
    w.frames(60); // the object is freed at the end of the first of these frames
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t->isActive());
    t->kill(true); // the handle is still safe to use
    EXPECT_EQ(completes, 0);
}

// Both tweens reach 0.2 in 6 frames. With the scale at zero the next 12 frames move only the
// unscaled one, to 18/30 = 0.6. Once the scale is back, the game-time tween goes on from 0.2 to
// 0.6 without catching up the lost frames, and the other lands.
TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
    TweenHolder& h = holder("Game");
    TweenHolder& r = holder("Real");
    auto game = h.tweenValue(1.0f, 0.5f);
    auto real = r.tweenValue(1.0f, 0.5f);
    game->setEase(Ease::Linear);
    real->setEase(Ease::Linear).setUnscaledTime();
    w.frames(6);
    w.engine.time().setTimeScale(0.0f);
    w.frames(12);
    EXPECT_NEAR(h.value, 0.2f, 1e-5f);
    EXPECT_NEAR(r.value, 0.6f, 1e-5f);
    w.engine.time().setTimeScale(1.0f);
    w.frames(12);
    EXPECT_NEAR(h.value, 0.6f, 1e-5f);
    EXPECT_EQ(r.value, 1.0f);
}

TEST_F(TweenTest, TweensMadeDuringTheTweenPhaseStartNextFrame) {
    TweenHolder& h = holder();
    // Declared outside the callback so that the handle outlives it and can be checked after the
    // frame.
    FloatTweenPtr second;
    auto first = h.tweenValue(1.0f, 1.0f / 60);
    first->setEase(Ease::Linear).onComplete([&] {
        second = h.tweenValue(2.0f, 2.0f / 60);
        second->setEase(Ease::Linear);
    });
    w.frames(1);
    // Had the new tween been stepped in the frame that made it, the value would already be 1.5
    // here. Its first step comes a frame later: half of the way from 1 to 2.
    EXPECT_EQ(h.value, 1.0f);
    ASSERT_TRUE(second);
    w.frames(1);
    EXPECT_NEAR(h.value, 1.5f, 1e-5f);
}

// A routine that starts a tween during the frame and waits the tween's duration finds it landed.
struct Mover : Component {
    float duration = 0.3f;
    std::vector<float> seen;
    // The routine reads duration as it runs, so a test that wants another length has to set it
    // before the component starts.
    void onStart() override { startRoutine(MoveCo()); }
    Routine MoveCo() {
        tweenLocalMoveX(transform(), 2.0f, duration)->setEase(Ease::Linear);
        co_await Seconds{duration};
        // Records what the routine sees on waking. Resuming one step before the tween lands would
        // record a value short of 2, such as 2 * 17/18 for a move of 18 frames.
        seen.push_back(transform().localPosition().x);
        tweenLocalMoveX(transform(), 0.0f, duration)->setEase(Ease::Linear);
        co_await Seconds{duration};
        seen.push_back(transform().localPosition().x);
    }
};

TEST_F(TweenTest, RoutineWaitingTheSameDurationSeesTheTweenLanded) {
    auto* m = w.engine.createObject("Mover")->addComponent<Mover>();
    // Two moves of 18 frames and the frame that starts them fit into 40.
    w.frames(40);
    ASSERT_EQ(m->seen.size(), 2u);
    EXPECT_EQ(m->seen[0], 2.0f);
    EXPECT_EQ(m->seen[1], 0.0f);
}

TEST(TweenStepTest, StepsThatAreInexactInBinaryStillLandOnTheFrame) {
    // 25 steps of 0.02 s sum to a hair under 0.5 s in floats; routine and tween agree on frame 25.
    pipette::test::TestEngine w(0.02);
    SceneObject* o = w.engine.createObject("Mover");
    // Kept inactive until duration is 0.5, so the routine does not start with the default 0.3.
    o->setActive(false);
    auto* m = o->addComponent<Mover>();
    m->duration = 0.5f;
    o->setActive(true);
    // One frame to start the component, then the 25 steps of the first move. Size 1 shows that the
    // wait ended on that frame; a single frame's lag would leave the list empty.
    w.frames(1 + 25);
    ASSERT_EQ(m->seen.size(), 1u);
    EXPECT_EQ(m->seen[0], 2.0f);
    w.frames(25);
    ASSERT_EQ(m->seen.size(), 2u);
    EXPECT_EQ(m->seen[1], 0.0f);
}

// World and local helpers are mixed on a child whose parent stands at x = 10, so a world target of
// 12 means a local x of 2, and 1 at half time. The single number given to tweenScale applies to
// all three axes.
TEST_F(TweenTest, TransformHelpers) {
    SceneObject* parent = w.engine.createObject("Parent");
    parent->transform().setPosition({10, 0, 0});
    SceneObject* o = w.engine.createObject("O", &parent->transform());
    Transform& t = o->transform();
    t.setLocalEulerAngles({0, 350, 0});

    tweenMove(t, {12, 1, 0}, 0.1f)->setEase(Ease::Linear);
    tweenLocalRotate(t, {0, 10, 0}, 0.1f)->setEase(Ease::Linear);
    tweenScale(t, 0.0f, 0.1f)->setEase(Ease::Linear);
    w.frames(3);
    EXPECT_NEAR(t.localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t.localEulerAngles().y, 0.0f, 1e-2f); // half way the short way round: 350 -> 0 -> 10
    EXPECT_NEAR(t.localScale().y, 0.5f, 1e-5f);
    w.frames(3);
    EXPECT_NEAR(t.position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(t.position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(t.localEulerAngles().y, 10.0f, 1e-3f);
    EXPECT_EQ(t.localScale(), glm::vec3(0.0f));

    // The dropper's swing: local x and z by offsets, both at once.
    t.setLocalPosition({1, 2, 3});
    // Two tweens write to the same position in the same frames, so each has to leave the other
    // axes as they are. The offsets give x = 1 - 1 = 0 and z = 3 + 7 = 10, with y still 2.
    tweenLocalMoveX(t, -1.0f, 0.5f)->setRelative().setEase(Ease::Linear);
    tweenLocalMoveZ(t, 7.0f, 0.5f)->setRelative().setEase(Ease::Linear);
    // The parent slides from 10 to 0 meanwhile; the child's local position must not be affected by
    // that.
    tweenMoveX(parent->transform(), 0.0f, 0.5f);
    w.frames(30);
    EXPECT_EQ(t.localPosition(), glm::vec3(0, 2, 10));
    EXPECT_EQ(parent->transform().position().x, 0.0f);
}

TEST_F(TweenTest, FadeChangesAlphaOnlyAndColourRunsAlongside) {
    TweenHolder& h = holder();
    glm::vec4 colour(1, 1, 1, 1);
    auto get = [&] { return colour; };
    auto set = [&](const glm::vec4& c) { colour = c; };
    tweenFade(get, set, 0.0f, 0.1f, h)->setEase(Ease::Linear);
    // Shares the colour with the fade, so the setter takes alpha from the live colour and drops
    // the tween's own. Writing c.a instead would overwrite the fade with the target's alpha of 1;
    // as it is, the result ends at alpha 0.
    tweenColor([&] { return glm::vec4(colour.r, colour.g, colour.b, colour.a); },
               [&](const glm::vec4& c) { colour = glm::vec4(c.r, c.g, c.b, colour.a); }, glm::vec4(0, 0, 1, 1), 0.1f,
               h)
        ->setEase(Ease::Linear);
    w.frames(3);
    EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-5f);
    EXPECT_NEAR(colour.b, 1.0f, 1e-5f);
    w.frames(3);
    EXPECT_EQ(colour, glm::vec4(0, 0, 1, 0));
}

// Tween progress 0..1 is stretched over the time from the first key to the last, here 2. Frame 6
// of 12 is therefore curve time 1, where the curve has already reached 1, and the value stays at
// 10 for the second half.
TEST_F(TweenTest, CurveEaseSpansTheCurvesKeys) {
    TweenHolder& h = holder();
    // Runs 0..2 in curve time, rising to 1 by curve time 1 and staying there.
    Curve curve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f, 0.0f}});
    auto t = h.tweenValue(10.0f, 0.2f);
    t->setEase(curve);
    w.frames(3); // a quarter of the tween: curve time 0.5
    EXPECT_NEAR(h.value, 10.0f * curve.evaluate(0.5f), 1e-4f);
    w.frames(3);
    EXPECT_NEAR(h.value, 10.0f, 1e-4f);
    w.frames(6);
    EXPECT_EQ(h.value, 10.0f);
}

TEST(EaseTest, EndpointsAndShapes) {
    const Ease all[] = {Ease::Linear,   Ease::InQuad,    Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic,
                        Ease::OutCubic, Ease::InOutCubic, Ease::InSine,  Ease::OutSine,   Ease::InOutSine,
                        Ease::InBack,   Ease::OutBack,   Ease::InOutBack, Ease::OutBounce};
    // Inputs outside 0..1 are clamped and both ends are exact, also for the back eases that leave
    // the range in between. The enum number in the message tells which ease failed.
    for (Ease e : all) {
        EXPECT_EQ(applyEase(e, 0.0f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(applyEase(e, 1.0f), 1.0f) << static_cast<int>(e);
        EXPECT_EQ(applyEase(e, -0.5f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(applyEase(e, 1.5f), 1.0f) << static_cast<int>(e);
        // Continuous at the ends: close to 0 and 1 just inside them.
        EXPECT_NEAR(applyEase(e, 1e-4f), 0.0f, 2e-3f) << static_cast<int>(e);
        // A tolerance of 2e-3 over a step of 1e-4 admits slopes up to 20, so steep eases pass and
        // a jump at the end does not.
        EXPECT_NEAR(applyEase(e, 1.0f - 1e-4f), 1.0f, 2e-3f) << static_cast<int>(e);
    }
    struct Mid {
        Ease ease;
        float at, value;
    };
    // Points with simple closed forms: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and InOutCubic at
    // 0.75 is 1 - 4 * 0.25^3 = 0.9375. InBack and OutBack are tested below by the direction of
    // their overshoot.
    const Mid mids[] = {{Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
                        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
                        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.29289f}, {Ease::OutSine, 0.5f, 0.70711f},
                        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InOutBack, 0.5f, 0.5f},   {Ease::OutBounce, 0.5f, 0.765625f}};
    for (const Mid& m : mids) EXPECT_NEAR(applyEase(m.ease, m.at), m.value, 1e-4f) << static_cast<int>(m.ease);
    EXPECT_LT(applyEase(Ease::InBack, 0.3f), 0.0f); // back eases overshoot
    EXPECT_GT(applyEase(Ease::OutBack, 0.7f), 1.0f);
}

} // namespace
} // namespace plat
