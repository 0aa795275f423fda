#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "support/TestEngine.h"
#include "support/TestRecorder.h"

namespace plat {
namespace {
using pipette::test::TestRecorder;
using Lines = std::vector<std::string>;

class DelayedCallTest : public ::testing::Test {
protected:
    DelayedCallTest() {
        r = w.engine.createObject("R")->addComponent<TestRecorder>();
        r->setEnabled(false); // keeps the per-frame hooks out of the log
        TestRecorder::take();
    }
    // The frame in which the first "R.Ping" was logged, or -1.
    int pingFrame(int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            w.frames(1);
            for (const std::string& l : TestRecorder::take())
                if (l == "R.Ping") return w.engine.time().frameCount();
        }
        return -1;
    }
    pipette::test::TestEngine w;
    TestRecorder* r = nullptr;
};

TEST_F(DelayedCallTest, RunsByNameAfterTheDelayInGameTime) {
    r->callLater("Ping", 0.5f);
    EXPECT_TRUE(r->isCallScheduled("Ping"));
    EXPECT_FALSE(r->isCallScheduled("Add"));
    EXPECT_EQ(pingFrame(100), 30);
    EXPECT_FALSE(r->isCallScheduled("Ping"));

    // Frozen while the time scale is 0.
    r->callLater("Ping", 0.1f);
    w.engine.time().setTimeScale(0.0f);
    EXPECT_EQ(pingFrame(30), -1);
    w.engine.time().setTimeScale(1.0f);
    EXPECT_EQ(pingFrame(100), 30 + 30 + 6);
}

TEST_F(DelayedCallTest, CancelByNameCancelsEveryCallOfThatName) {
    r->callLater("Ping", 0.1f);
    r->callLater("Ping", 0.2f);
    r->callLater("Add", 0.1f);
    r->cancelCall("Ping");
    EXPECT_FALSE(r->isCallScheduled("Ping"));
    EXPECT_TRUE(r->isCallScheduled("Add"));
    EXPECT_EQ(pingFrame(30), -1);
    EXPECT_EQ(r->Number, 0); // Add without an argument adds 0
    r->callLater("Ping", 0.1f);
    r->cancelAllCalls();
    EXPECT_EQ(pingFrame(30), -1);
}

TEST_F(DelayedCallTest, ZeroDelayRunsThisFrameWhenScheduledBeforeTheCallPhase) {
    r->inLateUpdate = [](TestRecorder& self) { self.callLater("Ping", 0.0f); };
    r->setEnabled(true);
    r->inUpdate = [](TestRecorder& self) {
        if (self.Number++ == 0) self.callLater("Ping", 0.0f);
    };
    w.frames(1);
    Lines lines = TestRecorder::take();
    // From onUpdate: the same frame; from onLateUpdate (after the call phase): the next frame.
    EXPECT_EQ(lines, (Lines{"R.enable", "R.start", "R.update", "R.Ping", "R.late"}));
    r->inLateUpdate = nullptr;
    w.frames(1);
    EXPECT_EQ(TestRecorder::take(), (Lines{"R.update", "R.Ping", "R.late"}));
}

TEST_F(DelayedCallTest, DestroyedOrInactiveTargetsAreSkipped) {
    r->callLater("Ping", 0.1f);
    r->object().setActive(false);
    EXPECT_EQ(pingFrame(10), -1);
    r->object().setActive(true);
    EXPECT_EQ(pingFrame(10), -1); // dropped, not postponed
    TestRecorder::take();

    r->callLater("Ping", 0.1f);
    w.engine.destroy(&r->object());
    EXPECT_FALSE(r->isCallScheduled("Ping"));
    w.frames(20); // r is freed after the first of these frames
    for (const std::string& l : TestRecorder::take()) EXPECT_NE(l, "R.Ping");
}

TEST_F(DelayedCallTest, MethodTableByName) {
    LogCapture log;
    EXPECT_TRUE(r->callMethod("Add", 4));
    EXPECT_EQ(r->Number, 4);
    EXPECT_FALSE(r->callMethod("Missing"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "TestRecorder on R has no method Missing"));
    // An argument of the wrong kind from content is an error line, not an exception.
    EXPECT_NO_THROW(r->callMethod("Add", Json("three")));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Add"));
    EXPECT_EQ(r->Number, 4);
    r->callLater("Missing", 0.0f);
    EXPECT_NO_THROW(w.frames(1));
}

} // namespace
} // namespace plat
