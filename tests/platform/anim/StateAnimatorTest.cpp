/*
 * Checks the state machine that picks which clip an object shows. The fixture writes three clips
 * and a controller with one layer, and loads the controller into a StateAnimator next to a probe
 * that records event calls. Tests change state through play(), triggers or bools, run fixed frames
 * of 1/60 s, and read the current state, the normalized time and the values the clips wrote. A
 * newly entered state is shown at time 0 on its first frame, so the frame counts here are one more
 * than the elapsed sixtieths. The last test parses a broken controller without an engine.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimController.h"
#include "platform/anim/StateAnimator.h"
#include "platform/base/Log.h"
#include "support/AnimFixture.h"

namespace pipette::test {
namespace {
using nlohmann::json;
using plat::StateAnimator;

// The reset button of the game screen, roughly: it idles (looping), a trigger makes it "Notify"
// once and go back, a bool holds it "Open" from any state.
struct AnimatorTest : AnimFixture {
    plat::SceneObject* object = nullptr;
    StateAnimator* animator = nullptr;
    AnimProbe* probe = nullptr;

    void SetUp() override {
        AnimFixture::SetUp();
        // Without a length the clip ends at its last key, here 1 s.
        content.writeJson("Anim/Idle.json", {{"loop", true}, {"curves", {{{"property", "scale.x"}, {"keys", {{0, 1}, {1, 1.2}}}}}}});
        content.writeJson("Anim/Notify.json",
                          {{"length", 1.0},
                           {"curves", {{{"property", "AnimProbe.Amount"}, {"keys", {{0, 0}, {1, 10}}}}}},
                           {"events", {{{"time", 0.5}, {"method", "OnHalf"}}, {{"time", 1.0}, {"method", "OnAnimFinished"}}}}});
        // The last key makes this clip 0.5 s long, which the normalized times below depend on.
        content.writeJson("Anim/Open.json", {{"curves", {{{"property", "position.y"}, {"keys", {{0, 0}, {0.5, 40}}}}}}});
        // Notify goes back to Idle by exit time alone, once its clip has run to 1. The "*"
        // transition applies from whatever state is current, and Open is left again when the same
        // bool turns false.
        content.writeJson("Anim/Button.json",
                          {{"parameters", {{{"name", "Go"}, {"type", "trigger"}}, {{"name", "Open"}, {"type", "bool"}}}},
                           {"layers",
                            {{{"name", "Base"},
                              {"defaultState", "Idle"},
                              {"states",
                               {{{"name", "Idle"}, {"clip", "Anim/Idle"}},
                                {{"name", "Notify"}, {"clip", "Anim/Notify"}},
                                {{"name", "Open"}, {"clip", "Anim/Open"}}}},
                              {"transitions",
                               {{{"from", "Idle"}, {"to", "Notify"}, {"conditions", {{{"param", "Go"}}}}},
                                {{"from", "Notify"}, {"to", "Idle"}, {"exitTime", 1}},
                                {{"from", "*"}, {"to", "Open"}, {"conditions", {{{"param", "Open"}, {"value", true}}}}},
                                {{"from", "Open"}, {"to", "Idle"}, {"conditions", {{{"param", "Open"}, {"value", false}}}}}}}}}}});
        object = engine->createObject("Button");
        probe = object->addComponent<AnimProbe>();
        animator = object->addComponent<StateAnimator>();
        // The clip files must be in place by now, because the controller looks its clips up while
        // it is being read.
        animator->setController(engine->service<plat::Resources>().load<plat::AnimController>("Anim/Button"));
        ASSERT_TRUE(animator->controller());
    }
};

TEST_F(AnimatorTest, EventFiresOnTheFrameItsClipTimeIsReached) {
    animator->play("Notify");
    frames(1); // shown at time 0
    EXPECT_TRUE(probe->calls.empty());
    frames(29); // 29/60 s
    EXPECT_TRUE(probe->calls.empty());
    frames(1); // 30/60 s: the event at 0.5 s
    ASSERT_EQ(probe->calls.size(), 1u);
    // The second value is the frame of the call: frame 1 shows 0 s, so frame 31 shows 30/60 s.
    // Amount is then half of 10.
    EXPECT_EQ(probe->calls[0], std::make_pair(std::string("OnHalf"), 31));
    EXPECT_NEAR(probe->Amount, 5.0f, 0.01f);
    // Frame 71 is past the clip's end at frame 61, which leaves room for the end event and the
    // transition.
    frames(40);
    EXPECT_EQ(probe->count("OnHalf"), 1);
    EXPECT_EQ(probe->count("OnAnimFinished"), 1); // the end event, once
    EXPECT_TRUE(animator->isInState("Idle"));     // ... and the exit-time transition back
}

TEST_F(AnimatorTest, TriggerMovesTheStateMachineAndIsConsumed) {
    frames(3);
    EXPECT_TRUE(animator->isInState("Idle"));
    animator->setTrigger("Go");
    EXPECT_TRUE(animator->isTriggerSet("Go"));
    // Setting a trigger only marks it. The next frame takes the transition, clears the mark and
    // shows the new state at time 0.
    frames(1);
    EXPECT_TRUE(animator->isInState("Notify"));
    EXPECT_FALSE(animator->isTriggerSet("Go"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    frames(30);
    EXPECT_TRUE(animator->isInState("Notify"));
    // 61/60 s after entering, the 1 s clip has reached its exit time.
    frames(31);
    EXPECT_TRUE(animator->isInState("Idle"));
    // A reset trigger never fires.
    animator->setTrigger("Go");
    // Both calls come before a frame runs, so the state machine does not get to see the trigger.
    animator->resetTrigger("Go");
    frames(2);
    EXPECT_TRUE(animator->isInState("Idle"));
}

TEST_F(AnimatorTest, BoolHoldsAnyStateTransitionWithoutRestarting) {
    frames(1); // the default state shows first
    animator->setBool("Open", true);
    frames(1);
    EXPECT_TRUE(animator->isInState("Open"));
    // 15/60 = 0.25 s is half of the 0.5 s clip, and y is half of 40. If the "*" transition entered
    // Open again on each frame while the bool holds, the time would stay at 0.
    frames(15);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 0.01f); // not entered again every frame
    EXPECT_NEAR(object->transform().localPosition().y, 20.0f, 0.5f);
    animator->setBool("Open", false);
    frames(1);
    EXPECT_TRUE(animator->isInState("Idle"));
    EXPECT_FALSE(animator->getBool("Open"));
}

TEST_F(AnimatorTest, PlayAtNormalizedTimeOneShowsTheEndPoseWithoutItsEvents) {
    // The arguments are state, layer and normalized start time. Jumping to 1 skips over the events
    // at 0.5 s and 1 s instead of firing them late.
    animator->play("Notify", 0, 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(probe->Amount, 10.0f);
    EXPECT_TRUE(probe->calls.empty());
    // From the start, the whole clip runs again.
    animator->play("Notify");
    frames(1);
    EXPECT_FLOAT_EQ(probe->Amount, 0.0f);
}

TEST_F(AnimatorTest, EnablingAgainStartsFromTheDefaultState) {
    animator->setBool("Open", true);
    frames(5);
    // The bool must be false again before Notify is played, or the "*" transition would pull the
    // animator back to Open.
    animator->setBool("Open", false);
    animator->play("Notify");
    frames(5);
    object->setActive(false);
    frames(5);
    EXPECT_TRUE(animator->isInState("Notify")); // frozen while inactive
    object->setActive(true);
    // Becoming active again drops the state it was frozen in and starts over from the default.
    frames(1);
    EXPECT_TRUE(animator->isInState("Idle"));
    // A state played while disabled is what shows once enabled.
    animator->setEnabled(false);
    // An explicit play() while disabled outlasts the restart that enabling otherwise brings.
    animator->play("Notify", 0, 1.0f);
    animator->setEnabled(true);
    frames(1);
    EXPECT_FLOAT_EQ(probe->Amount, 10.0f);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesUnlessUnscaled) {
    animator->play("Notify");
    frames(1);
    engine->time().setTimeScale(0.0f);
    // The pose stays at time 0 however many frames run.
    frames(30);
    EXPECT_FLOAT_EQ(probe->Amount, 0.0f);
    // The flag takes effect in the middle of a state, and the frozen frames are not made up for:
    // 30 more frames give 0.5 s and Amount 5, not the end value.
    animator->UnscaledTime = true;
    frames(30);
    EXPECT_NEAR(probe->Amount, 5.0f, 0.01f);
}

TEST_F(AnimatorTest, UnknownNamesAreReportedNotFatal) {
    plat::LogCapture log;
    EXPECT_FALSE(animator->play("Missing"));
    // The controller has layer 0 and no other.
    EXPECT_FALSE(animator->play("Idle", 3));
    animator->setTrigger("Open"); // a bool, not a trigger
    EXPECT_FALSE(animator->getBool("Nope"));
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "no state Missing"));
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "no layer 3"));
    EXPECT_TRUE(log.contains("Open is not a trigger"));
    // Had the refused trigger call set the bool anyway, this frame would have moved to Open.
    frames(1);
    EXPECT_TRUE(animator->isInState("Idle"));
}

TEST(AnimControllerParse, BadPartsAreDroppedWithAReason) {
    plat::LogCapture log;
    // The parameter has a type that is not supported and is dropped, which in turn makes the
    // condition naming it invalid. Of four transitions only B to A is kept, so B itself stays even
    // though its clip cannot be found.
    auto c = plat::AnimController::fromJson(
        {{"parameters", {{{"name", "Go"}, {"type", "float"}}}},
         {"layers",
          {{{"name", "L"},
            {"defaultState", "Nowhere"},
            {"states", {{{"name", "A"}}, {{"name", "B"}, {"clip", "Missing/Clip"}}}},
            {"transitions",
             {{{"from", "A"}, {"to", "C"}, {"exitTime", 1}},
              {{"from", "A"}, {"to", "B"}},
              {{"from", "A"}, {"to", "B"}, {"conditions", {{{"param", "Go"}}}}},
              {{"from", "B"}, {"to", "A"}, {"exitTime", 1}}}}}}}},
        "Anim/Bad", nullptr);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->parameters().empty());
    ASSERT_EQ(c->layers().size(), 1u);
    // An unknown default state falls back to the first state, index 0.
    EXPECT_EQ(c->layers()[0].defaultState, 0);
    EXPECT_EQ(c->layers()[0].transitions.size(), 1u);
    EXPECT_TRUE(log.contains("type bool or trigger"));
    EXPECT_TRUE(log.contains("default state Nowhere does not exist"));
    EXPECT_TRUE(log.contains("names a missing state"));
    EXPECT_TRUE(log.contains("neither a condition nor an exit time"));
    EXPECT_TRUE(log.contains("undeclared parameter"));
    EXPECT_TRUE(log.contains("clip Missing/Clip is missing"));
    // A controller without layers is refused as a whole, unlike one with single bad parts.
    EXPECT_FALSE(plat::AnimController::fromJson({{"layers", json::array()}}, "Anim/Empty", nullptr));
}

} // namespace
} // namespace pipette::test
