/*
 * Drives an Engine frame by frame through TestEngine and checks what one frame does: the order of
 * its phases, when posted work runs and how the clocks advance. In the phase test, components,
 * hooks, queued callbacks and a routine all append to the one log of TestRecorder, so a single
 * list shows how they interleave. A take() before the measured frame drops the lines of the setup.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime/Routine.h"
#include "support/TestEngine.h"
#include "support/TestRecorder.h"

namespace plat {
namespace {
using pipette::test::TestRecorder;
using Lines = std::vector<std::string>;

void note(const std::string& s) { TestRecorder::log().push_back(s); }

struct Stepper : Component {
    void onFixedUpdate() override { note("fixed"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDestroy() override { note("destroyed"); }
    // Loops without end, adding one "routine" and one "end of frame" line per frame, so both waits
    // show up in whichever frame is measured.
    Routine Steps() {
        for (;;) {
            co_await NextFrame{};
            note("routine");
            co_await EndOfFrame{};
            note("end of frame");
        }
    }
};

TEST(FrameTest, PhasesRunInTheDocumentedOrder) {
    pipette::test::TestEngine w(0.02); // one fixed step per frame
    Engine& e = w.engine;
    auto* s = e.createObject("S")->addComponent<Stepper>();
    auto* r = e.createObject("R")->addComponent<TestRecorder>();
    // Silences the recorder's own per-frame lines. Its delayed calls still run while it is
    // disabled, so "R.Ping" alone marks the call phase.
    r->setEnabled(false);
    s->startRoutine(s->Steps());
    const char* names[] = {"input", "physics", "update hook", "tweens", "animation", "late hook", "render"};
    const FramePhase phases[] = {FramePhase::Input,     FramePhase::Physics,    FramePhase::Update, FramePhase::Tweens,
                                 FramePhase::Animation, FramePhase::LateUpdate, FramePhase::Render};
    for (int i = 0; i < 7; ++i) e.addPhaseHook(phases[i], [n = std::string(names[i])] { note(n); });
    w.frames(1);
    TestRecorder::take();

    e.queueBeforeFrame([] { note("before frame"); });
    r->callLater("Ping", 0.0f);
    e.mainQueue().post([] { note("main queue"); });
    SceneObject* doomed = e.createObject("Doomed");
    doomed->addComponent<Stepper>();
    // This frame uses up the callbacks queued above, which is why they are queued again before the
    // measured frame.
    w.frames(1); // Doomed starts and steps this frame
    e.destroy(doomed);
    TestRecorder::take();
    e.queueBeforeFrame([] { note("before frame"); });
    r->callLater("Ping", 0.0f);
    e.mainQueue().post([] { note("main queue"); });
    w.frames(1);
    // S alone supplies the step lines, since Doomed was marked before the frame and adds just
    // "destroyed". Posted work comes after that destruction.
    EXPECT_EQ(TestRecorder::take(),
              (Lines{"before frame", "input", "fixed", "physics", "update", "update hook", "routine", "R.Ping", "tweens",
                     "animation", "late", "late hook", "render", "end of frame", "destroyed", "main queue"}));
}

TEST(FrameTest, MainQueueTakesWorkFromOtherThreadsAndDrainsAtFrameEnd) {
    pipette::test::TestEngine w;
    int ran = 0;
    std::thread t([&w, &ran] {
        for (int i = 0; i < 100; ++i) w.engine.mainQueue().post([&ran] { ++ran; });
    });
    // Joining first makes the plain int safe to read here and proves that all 100 posts are in
    // before the count is checked.
    t.join();
    EXPECT_EQ(ran, 0); // nothing runs off the main thread
    EXPECT_EQ(w.engine.mainQueue().pending(), 100u);
    w.frames(1);
    EXPECT_EQ(ran, 100);

    // Work posted while draining waits for the next frame.
    w.engine.mainQueue().post([&] { w.engine.mainQueue().post([&ran] { ran = -1; }); });
    // Runs the outer job, which queues the inner one; ran stays 100 until the following frame sets
    // it to -1.
    w.frames(1);
    EXPECT_EQ(ran, 100);
    w.frames(1);
    EXPECT_EQ(ran, -1);
}

TEST(FrameTest, HookAddedDuringItsOwnPhaseIsSafe) {
    // A small hook lives inside the hook list itself; growing the list while it runs must not move
    // it away under its own feet (a subsystem created on first use from inside a phase does this).
    pipette::test::TestEngine w;
    int before = 0, after = 0;
    w.engine.addPhaseHook(FramePhase::Tweens, [&w, &before] {
        if (before++ == 0)
            for (int i = 0; i < 64; ++i) w.engine.addPhaseHook(FramePhase::Tweens, [] {});
        // Each run adds two to the counter, so two frames give 4.
        ++before; // read through this hook's captures after the list grew
    });
    // Registered behind the hook that grows the list, this one must still run exactly once per
    // frame, neither skipped nor repeated.
    w.engine.addPhaseHook(FramePhase::Tweens, [&after] { ++after; });
    w.frames(2);
    EXPECT_EQ(before, 4);
    EXPECT_EQ(after, 2);
}

TEST(FrameTest, FrameStepDrivesEveryClock) {
    pipette::test::TestEngine w(0.1);
    w.frames(5);
    const GameTime& t = w.engine.time();
    EXPECT_EQ(t.frameCount(), 5);
    EXPECT_NEAR(t.time(), 0.5, 1e-6);
    EXPECT_NEAR(t.realTime(), 0.5, 1e-9);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.1f);
    // Two frames of 0.1 s at half scale add 0.1 s of game time (0.5 to 0.6) but 0.2 s of unscaled
    // time (0.5 to 0.7).
    w.engine.time().setTimeScale(0.5f);
    w.frames(2);
    EXPECT_NEAR(t.time(), 0.6, 1e-6);
    EXPECT_NEAR(t.unscaledTime(), 0.7, 1e-6);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.1f);
    // A negative scale is clamped to 0, so game time cannot run backwards.
    w.engine.time().setTimeScale(-3.0f);
    EXPECT_EQ(t.timeScale(), 0.0f);
    // A long hitch is capped, so game logic never takes one giant step.
    w.clock->advance(5.0);
    w.frames(1);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), GameTime::kMaxDelta);
}

TEST(FrameTest, LocalDateTimeFollowsTheClock) {
    pipette::test::TestEngine w(1.0);
    LocalDateTime start;
    start.year = 2024;
    start.month = 2;
    start.day = 28;
    start.hour = 23;
    start.minute = 59;
    start.second = 59;
    w.engine.time().setDateTime(std::make_shared<FollowingDateTime>(start, *w.clock));
    // One step of a second carries 23:59:59 on 28 February over midnight, changing day and hour
    // together.
    w.frames(1);
    LocalDateTime now = w.engine.time().now();
    EXPECT_EQ(now.month, 2);
    EXPECT_EQ(now.day, 29); // a leap year
    EXPECT_EQ(now.hour, 0);
    EXPECT_EQ(LocalDateTime::fromEpochMillis(now.toEpochMillis()).toEpochMillis(), now.toEpochMillis());
    EXPECT_EQ(LocalDateTime::fromEpochMillis(0).year, 1970);
}

} // namespace
} // namespace plat
