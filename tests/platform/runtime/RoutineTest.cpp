/*
 * Checks when routines resume, wait, nest and stop, by having them log the frame number at each
 * step. A routine runs up to its first wait inside startRoutine, and the engine then resumes it
 * from its frames. The fixture steps 1/60 s per frame, so a wait of half a second is expected to
 * last 30 frames. A routine ends with its body, by an explicit stop, or when its owner is
 * deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/runtime/Routine.h"
#include "support/TestEngine.h"

namespace plat {
namespace {
using Lines = std::vector<std::string>;

// Each routine writes "<name> <step>@<frame>" so tests read when each step ran.
struct Runner : Component {
    Lines log;
    Lines* sink = &log; // tests whose runner dies point this at their own list
    void mark(const std::string& what) {
        // The frame count is 0 until the first frame runs, so "@0" marks a step taken directly
        // inside startRoutine.
        sink->push_back(what + "@" + std::to_string(Engine::current().time().frameCount()));
    }
    Lines take() {
        Lines out;
        out.swap(log);
        return out;
    }

    // The name is taken by value so that the coroutine keeps its own copy; a reference to the
    // caller's temporary would dangle after the first wait. It logs frames + 1 lines, and with 0
    // frames it ends without suspending.
    Routine Frames(std::string name, int frames) {
        mark(name + " 0");
        for (int i = 1; i <= frames; ++i) {
            co_await NextFrame{};
            mark(name + " " + std::to_string(i));
        }
    }
    Routine GameWait(float s) {
        mark("game wait");
        co_await Seconds{s};
        mark("game done");
    }
    Routine RealWait(float s) {
        mark("real wait");
        co_await RealSeconds{s};
        mark("real done");
    }
    // Alternates the two kinds of wait, so a log shows on which side of rendering each one
    // resumes.
    Routine EndOfFrameCo() {
        mark("eof 0");
        co_await EndOfFrame{};
        mark("eof 1");
        co_await NextFrame{};
        mark("eof 2");
        co_await EndOfFrame{};
        mark("eof 3");
    }
    Routine Outer() {
        mark("outer 0");
        co_await Frames("inner", 2);
        mark("outer 1");
        co_await Frames("quick", 0); // ends inside its first step: no frame lost
        mark("outer 2");
    }
    // The routine keeps the pointer across frames, so the flag must outlive it.
    Routine WaitFor(bool* flag) {
        co_await Until{[flag] { return *flag; }};
        mark("until");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Runner* runner(const std::string& name = "Runner") { return w.engine.createObject(name)->addComponent<Runner>(); }
    pipette::test::TestEngine w;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrame) {
    Runner* r = runner();
    RoutineHandle h = r->startRoutine(r->Frames("a", 2));
    EXPECT_EQ(r->take(), Lines{"a 0@0"});
    EXPECT_TRUE(h.isRunning());
    // One frame more than the routine needs, to show that nothing is resumed after its end.
    w.frames(3);
    EXPECT_EQ(r->take(), (Lines{"a 1@1", "a 2@2"}));
    EXPECT_FALSE(h.isRunning());
    EXPECT_EQ(w.engine.routines().runningCount(), 0);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesDisablingTheComponentDoesNot) {
    Runner* r = runner();
    RoutineHandle h = r->startRoutine(r->Frames("a", 10));
    r->setEnabled(false);
    w.frames(2);
    // A disabled component's routine keeps stepping; only the object's active state matters to it.
    EXPECT_EQ(r->take(), (Lines{"a 0@0", "a 1@1", "a 2@2"}));
    EXPECT_TRUE(h.isRunning());

    r->setEnabled(true);
    r->object().setActive(false);
    // The stop takes effect inside setActive, without waiting for a frame.
    EXPECT_FALSE(h.isRunning());
    r->object().setActive(true); // reactivating does not bring it back
    w.frames(2);
    EXPECT_TRUE(r->take().empty());

    // Deactivating a parent reaches the routines below it.
    SceneObject* parent = w.engine.createObject("Parent");
    Runner* child = w.engine.createObject("Child", &parent->transform())->addComponent<Runner>();
    RoutineHandle hc = child->startRoutine(child->Frames("c", 10));
    parent->setActive(false);
    EXPECT_FALSE(hc.isRunning());

    LogCapture log;
    // Starting on an inactive object gives back a handle that is not running and logs an error
    // with the routine's name.
    EXPECT_FALSE(child->startRoutine(child->Frames("d", 1), "Late").isRunning());
    EXPECT_TRUE(log.contains(LogLevel::Error, "routine Late not started"));
}

TEST_F(RoutineTest, StopByNameAndByHandle) {
    Runner* r = runner();
    RoutineHandle a = r->startRoutine(r->Frames("a", 5), "Walk");
    RoutineHandle b = r->startRoutine(r->Frames("b", 5), "Walk");
    RoutineHandle c = r->startRoutine(r->Frames("c", 5), "Other");
    Runner* other = runner("Other");
    RoutineHandle d = other->startRoutine(other->Frames("d", 5), "Walk");
    r->take();
    // Stops both routines named "Walk" on this runner, not just the first or the latest.
    r->stopRoutine("Walk");
    EXPECT_FALSE(a.isRunning());
    EXPECT_FALSE(b.isRunning());
    EXPECT_TRUE(c.isRunning());
    EXPECT_TRUE(d.isRunning()); // names belong to their owner
    r->stopRoutine(c);
    r->stopRoutine(c); // twice is harmless
    EXPECT_FALSE(c.isRunning());
    w.frames(1);
    EXPECT_TRUE(r->take().empty());
    // "d 0" from the start and "d 1" from the single frame.
    EXPECT_EQ(other->take().size(), 2u);
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsGoOn) {
    Runner* r = runner();
    // Starts the waits in frame 1, after a full step, so the expected frame numbers are 1 plus the
    // length of the wait.
    w.frames(1);
    r->startRoutine(r->GameWait(0.5f));
    r->startRoutine(r->RealWait(0.5f));
    w.engine.time().setTimeScale(0.0f);
    // The real wait ends at 1 + 30 = 31. The game wait gains nothing in these 40 frames, which end
    // at frame 41, so it still needs 30 more and finishes at 71.
    w.frames(40);
    EXPECT_EQ(r->take(), (Lines{"game wait@1", "real wait@1", "real done@31"}));
    w.engine.time().setTimeScale(1.0f);
    // One frame short of the full wait, to catch an early finish.
    w.frames(29);
    EXPECT_TRUE(r->take().empty());
    w.frames(1);
    EXPECT_EQ(r->take(), Lines{"game done@71"}); // 30 frames of running game time
}

TEST_F(RoutineTest, TimeScaleStretchesGameWaits) {
    Runner* r = runner();
    w.frames(1);
    r->startRoutine(r->GameWait(0.5f));
    // At double scale each frame adds 1/30 s of game time, so half a second takes 15 frames and
    // ends at 16.
    w.engine.time().setTimeScale(2.0f);
    w.frames(15);
    EXPECT_EQ(r->take(), (Lines{"game wait@1", "game done@16"}));
}

TEST(RoutineStepTest, WaitsEndOnTheExactFrameWhenStepsAreInexactInBinary) {
    for (double step : {1.0 / 60.0, 0.02, 0.1}) {
        pipette::test::TestEngine w(step);
        auto* r = w.engine.createObject("Runner")->addComponent<Runner>();
        w.frames(1);
        r->startRoutine(r->GameWait(0.5f));
        r->startRoutine(r->RealWait(0.5f));
        // Gives 30, 25 and 5 frames for the three steps. Summed steps can land just under 0.5, and
        // a bare comparison would then end the wait one frame late. Rounding also keeps an inexact
        // quotient from being cut down by the cast.
        int frames = static_cast<int>(std::lround(0.5 / step));
        w.frames(frames);
        std::string at = "@" + std::to_string(1 + frames);
        EXPECT_EQ(r->take(), (Lines{"game wait@1", "real wait@1", "game done" + at, "real done" + at})) << step;
    }
}

TEST_F(RoutineTest, EndOfFrameRunsAfterRenderingBeforeDestruction) {
    Runner* r = runner();
    w.engine.addPhaseHook(FramePhase::Render, [r] { r->mark("render"); });
    w.frames(1);
    r->take();
    // Started inside the frame (from a late-phase hook), the end-of-frame wait resumes this frame.
    bool started = false;
    // The hook fires in every frame, so the flag limits it to one start. The references stay valid
    // because no frame runs after the test body.
    w.engine.addPhaseHook(FramePhase::LateUpdate, [&] {
        if (!started) {
            started = true;
            r->startRoutine(r->EndOfFrameCo());
        }
    });
    w.frames(2);
    // The first end-of-frame wait, begun in the late phase, resumes after rendering in the same
    // frame 2. NextFrame then resumes ahead of rendering in frame 3, and the last wait again after
    // it.
    EXPECT_EQ(r->take(), (Lines{"eof 0@2", "render@2", "eof 1@2", "eof 2@3", "render@3", "eof 3@3"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndAndTheOuterGoesOnTheSameFrame) {
    Runner* r = runner();
    RoutineHandle h = r->startRoutine(r->Outer());
    w.frames(3);
    // The inner routine ends in frame 2 and hands control straight back. "quick" does not suspend,
    // so the outer one reaches its last line in that frame too.
    EXPECT_EQ(r->take(), (Lines{"outer 0@0", "inner 0@0", "inner 1@1", "inner 2@2", "outer 1@2", "quick 0@2",
                                "outer 2@2"}));
    EXPECT_FALSE(h.isRunning());
}

TEST_F(RoutineTest, StoppingTheOuterRoutineStopsTheNestedOne) {
    Runner* r = runner();
    r->startRoutine(r->Outer(), "Outer");
    w.frames(1);
    r->stopRoutine("Outer");
    w.frames(3);
    // "inner 2" would be due in frame 2 but is missing, and the running count of 0 shows that the
    // nested routine is not left behind.
    EXPECT_EQ(r->take(), (Lines{"outer 0@0", "inner 0@0", "inner 1@1"}));
    EXPECT_EQ(w.engine.routines().runningCount(), 0);
}

TEST_F(RoutineTest, UntilIsCheckedOncePerFrame) {
    Runner* r = runner();
    bool flag = false;
    r->startRoutine(r->WaitFor(&flag));
    w.frames(3);
    EXPECT_TRUE(r->take().empty());
    flag = true;
    w.frames(1);
    // The condition fails in frames 1 to 3. The flag is set between frames, so the check in frame
    // 4 is the first to see it.
    EXPECT_EQ(r->take(), Lines{"until@4"});
}

TEST_F(RoutineTest, DestroyedOwnerNeverResumes) {
    Runner* r = runner();
    Lines seen;
    // Must be set before the routine starts, because its first step logs at once. The runner's own
    // list would be gone by the time it is read.
    r->sink = &seen;
    RoutineHandle h = r->startRoutine(r->Frames("a", 5));
    w.frames(1);
    w.engine.destroy(&r->object());
    w.frames(3); // the runner is freed at the end of the first of these frames
    EXPECT_EQ(seen, (Lines{"a 0@0", "a 1@1"}));
    // The handle can still be asked after its owner has been freed, and reports that the routine
    // has stopped.
    EXPECT_FALSE(h.isRunning());
    EXPECT_EQ(w.engine.routines().runningCount(), 0);
}

} // namespace
} // namespace plat
