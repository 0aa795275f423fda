/*
 * Checks when a component hears each life-cycle hook, by comparing the exact lines that
 * TestRecorder logs. Creation and enabling happen at once on activation, starting waits for a
 * frame, and destruction is marked at once but carried out at the end of a frame. The log is
 * shared by all recorders, so tests call take() to read and empty it between steps.
 */
#include <gtest/gtest.h>

#include "support/TestEngine.h"
#include "support/TestRecorder.h"

namespace plat {
namespace {
using pipette::test::TestRecorder;
using Lines = std::vector<std::string>;

class LifeCycleTest : public ::testing::Test {
protected:
    // The log is static and outlives a test, so lines left by an earlier one are dropped here.
    LifeCycleTest() { TestRecorder::take(); }
    // An object with a recorder whose actions are set before it comes alive.
    TestRecorder* recorder(const std::string& tag, std::function<void(TestRecorder&)> setup = nullptr,
                           Transform* parent = nullptr) {
        SceneObject* o = w.engine.createObject(tag, parent);
        // The object must be inactive while the component is added, because create and enable fire
        // on first activation. Otherwise "create" would be logged before the tag and the actions
        // are set.
        o->setActive(false);
        auto* r = o->addComponent<TestRecorder>();
        r->Tag = tag;
        if (setup) setup(*r);
        o->setActive(true);
        return r;
    }
    pipette::test::TestEngine w;
};

TEST_F(LifeCycleTest, HooksRunInOrderAcrossFrames) {
    TestRecorder* a = recorder("A");
    EXPECT_EQ(TestRecorder::take(), (Lines{"A.create", "A.enable"}));
    w.frames(1);
    EXPECT_EQ(TestRecorder::take(), (Lines{"A.start", "A.update", "A.late"}));
    w.frames(1);
    EXPECT_EQ(TestRecorder::take(), (Lines{"A.update", "A.late"}));

    a->setEnabled(false);
    w.frames(1);
    a->setEnabled(true);
    // The frame run while disabled leaves no line between the two, and enabling again does not
    // repeat "start" either.
    EXPECT_EQ(TestRecorder::take(), (Lines{"A.disable", "A.enable"})); // no steps while disabled, no second create

    a->object().setActive(false);
    w.frames(1);
    a->object().setActive(true);
    EXPECT_EQ(TestRecorder::take(), (Lines{"A.disable", "A.enable"}));

    w.engine.destroy(&a->object());
    EXPECT_TRUE(TestRecorder::take().empty()); // nothing before the frame ends
    w.frames(1);
    EXPECT_EQ(TestRecorder::take(), (Lines{"A.disable", "A.destroy"})); // no steps once destroyed
}

TEST_F(LifeCycleTest, ObjectCreatedDuringAFrameStartsInTheNextFrame) {
    recorder("A", [this](TestRecorder& r) {
        r.inUpdate = [this](TestRecorder& self) {
            // The counter lets only the first update build B; without it a further B would appear
            // in every frame.
            if (self.Number++ == 0) recorder("B");
        };
    });
    w.frames(1);
    // B is created and enabled in the middle of A's update, but it gets neither a start nor an
    // update in this frame.
    EXPECT_EQ(TestRecorder::take(),
              (Lines{"A.create", "A.enable", "A.start", "A.update", "B.create", "B.enable", "A.late"}));
    w.frames(1);
    // Starts run before the updates of the frame, so B.start precedes even A.update.
    EXPECT_EQ(TestRecorder::take(), (Lines{"B.start", "A.update", "B.update", "A.late", "B.late"}));
}

TEST_F(LifeCycleTest, ObjectCreatedInsideAnotherHookGetsItsOwnCalls) {
    // A parent that builds its child in onCreate and another object in onStart.
    TestRecorder* p = recorder("P", [this](TestRecorder& r) {
        r.inCreate = [this](TestRecorder& self) { recorder("C", nullptr, &self.transform()); };
        r.inStart = [this](TestRecorder&) { recorder("S"); };
    });
    // C is built inside P's onCreate and is enabled before that hook returns, so C.enable comes
    // ahead of P.enable. The starts below keep that order, while updates run the parent first.
    EXPECT_EQ(TestRecorder::take(), (Lines{"P.create", "C.create", "C.enable", "P.enable"}));
    w.frames(1);
    // S was created while starts ran: it waits for the next frame's starts.
    EXPECT_EQ(TestRecorder::take(), (Lines{"C.start", "P.start", "S.create", "S.enable", "P.update", "C.update",
                                           "P.late", "C.late"}));
    w.frames(1);
    EXPECT_EQ(TestRecorder::take(), (Lines{"S.start", "P.update", "C.update", "S.update", "P.late", "C.late", "S.late"}));

    // Deactivating the parent reaches the child, once each.
    p->object().setActive(false);
    EXPECT_EQ(TestRecorder::take(), (Lines{"P.disable", "C.disable"}));
}

TEST_F(LifeCycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    SceneObject* o = w.engine.createObject("Late");
    o->setActive(false);
    auto* r = o->addComponent<TestRecorder>();
    r->Tag = "L";
    w.frames(2);
    // Two frames pass without a line: an object that has not been active yet does not even hear
    // create.
    EXPECT_TRUE(TestRecorder::take().empty());
    o->setActive(true);
    EXPECT_EQ(TestRecorder::take(), (Lines{"L.create", "L.enable"}));

    // A component disabled before its first activation is created, but neither enabled nor started.
    SceneObject* q = w.engine.createObject("Q");
    q->setActive(false);
    auto* d = q->addComponent<TestRecorder>();
    d->Tag = "D";
    d->setEnabled(false);
    q->setActive(true);
    w.frames(1);
    // L was activated after the last frame, so its start falls in this one, next to D's lone
    // create.
    EXPECT_EQ(TestRecorder::take(), (Lines{"D.create", "L.start", "L.update", "L.late"}));
    d->setEnabled(true);
    w.frames(1);
    // D gets its start only now, in the first frame after it was enabled.
    EXPECT_EQ(TestRecorder::take(), (Lines{"D.enable", "D.start", "L.update", "D.update", "L.late", "D.late"}));
}

TEST_F(LifeCycleTest, DestroyIsDeferredHandlesEmptyAtOnceAndObjectsFreed) {
    // The count is compared with a baseline rather than 0, so recorders alive elsewhere do not
    // upset the test.
    int liveBefore = TestRecorder::liveCount();
    TestRecorder* a = recorder("A");
    TestRecorder* child = recorder("Child", nullptr, &a->transform());
    Handle<SceneObject> ho = a->object().handle();
    Handle<TestRecorder> hc = child->handle<TestRecorder>();
    // A handle to A held by its own child must not keep A alive; the live count below would show
    // it.
    child->Peer = a->handle<TestRecorder>();
    w.frames(1);
    TestRecorder::take();

    // Destroys the object from within its own update, which works because the memory is not freed
    // until the frame ends.
    a->inUpdate = [this](TestRecorder& self) { w.engine.destroy(&self.object()); };
    w.frames(1);
    // Marked at once, so the rest of the frame already sees it gone.
    Lines lines = TestRecorder::take();
    // No "late" line follows the update, and both disables come before the first destroy.
    EXPECT_EQ(lines, (Lines{"A.update", "A.disable", "Child.disable", "A.destroy", "Child.destroy"}));
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_EQ(w.engine.find("A"), nullptr);
    EXPECT_EQ(TestRecorder::liveCount(), liveBefore);

    // Destroyed outside a frame: handles read empty before the frame ends.
    TestRecorder* b = recorder("B");
    TestRecorder::take();
    Handle<TestRecorder> hb = b->handle<TestRecorder>();
    w.engine.destroy(b);
    EXPECT_FALSE(hb);
    // Reading through b is valid only until the next frame, which frees the component.
    EXPECT_TRUE(b->isDestroyed());
    EXPECT_NE(w.engine.find("B"), nullptr); // only the component goes
    w.frames(1);
    EXPECT_EQ(TestRecorder::take(), (Lines{"B.disable", "B.destroy"}));
    EXPECT_EQ(w.engine.find("B")->getComponent<TestRecorder>(), nullptr);
}

TEST_F(LifeCycleTest, DestroyHookThatDestroysMoreIsFlushedTheSameFrame) {
    TestRecorder* b = recorder("B");
    recorder("A", [this, b](TestRecorder& r) {
        // Keeps a handle instead of a raw pointer, taken while B is alive and resolved only when
        // A's destroy hook runs.
        r.inDestroy = [this, hb = b->object().handle()](TestRecorder&) { w.engine.destroy(hb.get()); };
    });
    w.frames(1);
    TestRecorder::take();
    w.engine.destroy(w.engine.find("A"));
    w.frames(1);
    Lines lines = TestRecorder::take();
    // B was marked while the frame was already destroying A, so the flush has to go on until
    // nothing is left. Only the last line is compared, which leaves the order before it open.
    EXPECT_EQ(lines.back(), "B.destroy");
    EXPECT_TRUE(w.engine.roots().empty());
}

TEST_F(LifeCycleTest, ComponentAndItsObjectDestroyedTogetherHearDestroyOnce) {
    TestRecorder* a = recorder("A");
    w.frames(1);
    TestRecorder::take();
    // The component is marked first and then again through its object; a remains usable for the
    // second call because freeing is deferred.
    w.engine.destroy(a);
    w.engine.destroy(&a->object());
    w.frames(1);
    EXPECT_EQ(TestRecorder::take(), (Lines{"A.disable", "A.destroy"}));
}

TEST_F(LifeCycleTest, PauseReachesEveryCreatedComponent) {
    // Records each notification in a list, so a repeated one would show up as an extra element.
    struct Pausable : Component {
        std::vector<bool> heard;
        void onApplicationPause(bool p) override { heard.push_back(p); }
    };
    auto* p = w.engine.createObject("P")->addComponent<Pausable>();
    w.engine.pause(true);
    // Pausing while already paused is not passed on, hence one true and one false. No frame has
    // run, so a component need not have started to hear it.
    w.engine.pause(true);
    w.engine.pause(false);
    EXPECT_EQ(p->heard, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace plat
