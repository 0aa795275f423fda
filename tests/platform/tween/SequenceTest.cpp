/*
 * Checks when a sequence starts, ends, rewinds and kills its items, by stepping an engine with
 * fixed frames and comparing logged lines and tweened values. Callbacks append to the fixture's
 * log, and take() empties it, so each comparison covers what happened since the last one. The
 * default engine steps 1/60 s a frame, so 0.1 s is six frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/TweenHelpers.h"
#include "platform/tween/TweenManager.h"
#include "support/TestEngine.h"

namespace plat {
namespace {

// Has no behaviour; it exists to be a sequence's target that can be destroyed.
struct Holder : Component {};

class SequenceTest : public ::testing::Test {
protected:
    // A linear float tween over `duration` that logs "<name> begins"/"<name> ends" and keeps its value.
    FloatTweenPtr logged(const std::string& name, float& value, float to, float duration) {
        // The getter runs when the tween reads its start value, so "begins" marks that moment. The
        // float is captured by reference and has to outlive the tween.
        auto t = tweenFloat(
            [this, name, &value] {
                log.push_back(name + " begins");
                return value;
            },
            [&value](float v) { value = v; }, to, duration, TweenTarget::none());
        t->setEase(Ease::Linear).onComplete([this, name] { log.push_back(name + " ends"); });
        return t;
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    using Lines = std::vector<std::string>;
    pipette::test::TestEngine w;
    std::vector<std::string> log;
};

// The frame-by-frame table of Sequence.h, checked line by line.
TEST_F(SequenceTest, AppendJoinAndCallbacksAdvanceFrameByFrame) {
    // The timeline is moveA from 0 to 0.1 s, fade beside it from 0 to 0.05, the callback at 0.1,
    // then moveB from 0.1 to 0.15. The joined fade adds nothing to the duration.
    float a = 0, fade = 0, b = 0;
    auto seq = makeSequence(TweenTarget::none());
    seq->append(logged("moveA", a, 1.0f, 0.1f))
        .join(logged("fade", fade, 1.0f, 0.05f))
        .appendCallback([this] { log.push_back("cb"); })
        .append(logged("moveB", b, 1.0f, 0.05f))
        .onComplete([this] { log.push_back("sequence ends"); });
    EXPECT_FLOAT_EQ(seq->duration(), 0.15f);

    w.frames(1);
    EXPECT_EQ(take(), (Lines{"moveA begins", "fade begins"}));
    EXPECT_NEAR(a, 1.0f / 6, 1e-5f);
    EXPECT_NEAR(fade, 1.0f / 3, 1e-5f);
    w.frames(1);
    EXPECT_TRUE(take().empty());
    // Frame 3 is 0.05 s: fade is done, and moveA is halfway.
    w.frames(1);
    EXPECT_EQ(take(), Lines{"fade ends"});
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(fade, 1.0f);
    w.frames(2);
    EXPECT_TRUE(take().empty());
    // Frame 6 is 0.1 s. The end of moveA, the callback and the start of moveB share this frame and
    // must run in that order.
    w.frames(1);
    EXPECT_EQ(take(), (Lines{"moveA ends", "cb", "moveB begins"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.0f, 1e-5f);
    w.frames(1);
    EXPECT_NEAR(b, 1.0f / 3, 1e-5f);
    w.frames(1);
    EXPECT_TRUE(take().empty());
    w.frames(1);
    EXPECT_EQ(take(), (Lines{"moveB ends", "sequence ends"}));
    EXPECT_EQ(b, 1.0f);
    EXPECT_TRUE(seq->isComplete());
}

TEST_F(SequenceTest, LongFrameRunsEveryPassedItemInTimelineOrder) {
    // One frame of 0.25 s passes the whole 0.15 s timeline. The callback inserted at 0.08 falls
    // inside the interval from 0.05 to 0.1, so it must run between x and y although it was added
    // after the interval.
    pipette::test::TestEngine slow(0.25);
    float x = 0, y = 0;
    auto seq = makeSequence(TweenTarget::none());
    seq->appendCallback([this] { log.push_back("start"); })
        .append(logged("x", x, 1.0f, 0.05f))
        .appendInterval(0.05f)
        .insertCallback(0.08f, [this] { log.push_back("at 0.08"); })
        .append(logged("y", y, 2.0f, 0.05f));
    slow.frames(1);
    EXPECT_EQ(take(), (Lines{"start", "x begins", "x ends", "at 0.08", "y begins", "y ends"}));
    EXPECT_EQ(y, 2.0f);
}

TEST_F(SequenceTest, ZeroTimeMoveReadsItsStartWhenReached) {
    // The shop's camera sweep: out to 5, swap the model, jump to -5, back in to 0.
    SceneObject* cam = w.engine.createObject("Camera");
    Transform& t = cam->transform();
    auto out = tweenMoveX(t, 5.0f, 0.1f);
    // Built while the camera is at 0, but its start must be read when the sequence reaches it. An
    // early read would give a move from 0 to 0 instead of from -5 to 0.
    auto in = tweenMoveX(t, 0.0f, 0.1f);
    out->setEase(Ease::Linear);
    in->setEase(Ease::Linear);
    auto seq = makeSequence(TweenTarget::none());
    seq->append(out).appendCallback([this] { log.push_back("swap"); }).append(tweenMoveX(t, -5.0f, 0.0f)).append(in);
    w.frames(5);
    EXPECT_NEAR(t.position().x, 5.0f * 5 / 6, 1e-4f);
    EXPECT_TRUE(take().empty());
    w.frames(1); // 0.1 s: the move out lands, the swap runs, the jump lands, the move in begins
    EXPECT_EQ(take(), Lines{"swap"});
    EXPECT_NEAR(t.position().x, -5.0f, 1e-4f);
    w.frames(1);
    // One frame into the move in, a sixth of the way is covered: -5 * 5/6 is about -4.17.
    EXPECT_NEAR(t.position().x, -5.0f * 5 / 6, 1e-4f);
    w.frames(5);
    EXPECT_EQ(t.position().x, 0.0f);
}

TEST_F(SequenceTest, NestedSequencesAndLoopsRewind) {
    float v = 0;
    auto inner = makeSequence(TweenTarget::none());
    inner->append(logged("v", v, 1.0f, 0.05f)).appendCallback([this] { log.push_back("inner cb"); });
    auto outer = makeSequence(TweenTarget::none());
    outer->appendInterval(0.05f).append(inner).setLoops(2);
    // The duration is that of one loop, 0.05 + 0.05, and does not count the second.
    EXPECT_FLOAT_EQ(outer->duration(), 0.1f);
    w.frames(3);
    EXPECT_EQ(v, 0.0f);
    w.frames(2);
    EXPECT_EQ(take(), Lines{"v begins"});
    // Five frames are 0.0833 s, so the inner tween has run 0.0333 of its 0.05 s, which is two
    // thirds.
    EXPECT_NEAR(v, 2.0f / 3, 1e-5f);
    w.frames(1); // 0.1 s: the first loop ends, the second one rewinds the inner tween
    EXPECT_EQ(take(), (Lines{"v ends", "inner cb"}));
    // The value is back at its start although the second loop's interval has not passed yet.
    EXPECT_EQ(v, 0.0f);
    w.frames(6);
    EXPECT_EQ(take(), (Lines{"v ends", "inner cb"})); // start values are read once
    EXPECT_TRUE(outer->isComplete());
}

TEST_F(SequenceTest, KillStopsItemsAndCallbacks) {
    float v = 0;
    auto item = logged("v", v, 1.0f, 0.1f);
    auto seq = makeSequence(TweenTarget::none());
    seq->append(item).appendCallback([this] { log.push_back("cb"); });
    w.frames(2);
    // A plain kill completes nothing: neither "v ends" nor the callback is logged, and the item
    // inside the sequence is stopped too.
    seq->kill();
    w.frames(10);
    EXPECT_EQ(take(), Lines{"v begins"});
    EXPECT_FALSE(item->isActive());

    auto done = makeSequence(TweenTarget::none());
    done->append(logged("w", v, 3.0f, 0.1f)).appendCallback([this] { log.push_back("cb"); }).onComplete([this] {
        log.push_back("done");
    });
    w.frames(1);
    // Drops "w begins", so the next check sees just what the kill causes.
    take();
    // With true the sequence jumps to its end first: the tween lands on 3, then the remaining
    // callback and the completion handler run in order.
    done->kill(true);
    EXPECT_EQ(take(), (Lines{"w ends", "cb", "done"}));
    EXPECT_EQ(v, 3.0f);
}

TEST_F(SequenceTest, TargetDestroyedByACallbackStopsTheRest) {
    auto* h = w.engine.createObject("Owner")->addComponent<Holder>();
    auto seq = makeSequence(*h);
    seq->appendCallback([this, h] {
           log.push_back("first");
           // Destroys the sequence's own target while the sequence is running. The second callback
           // is due at the same time, 0, and must still be skipped.
           w.engine.destroy(&h->object());
       })
        .appendCallback([this] { log.push_back("second"); })
        .appendInterval(0.1f)
        .appendCallback([this] { log.push_back("third"); });
    w.frames(10);
    EXPECT_EQ(take(), Lines{"first"});
    EXPECT_FALSE(seq->isActive());
    // The manager must also let go of the sequence, not merely stop calling it.
    EXPECT_EQ(w.engine.service<TweenManager>().activeCount(), 0);
}

} // namespace
} // namespace plat
