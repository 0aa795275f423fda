/*
 * Checks clip playback from JSON clip files down to the values that land on scene objects. The
 * fixture writes two clips, loads them through Resources into one ClipPlayer, and hangs a Glow
 * child and a probe component on the same icon. The player tests then either sample a pose
 * directly or run fixed frames of 1/60 s, and read transforms, alpha, the active flag and probe
 * fields back. The last two tests need no engine: they parse AnimClip from JSON in memory and look
 * at its tracks, its events and the messages it logs.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/base/Log.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "support/AnimFixture.h"

namespace pipette::test {
namespace {
using plat::ClipPlayer;

// A coin icon: one clip moves, turns, scales and fades it, drives a component's fields and
// switches a child off half-way; a second clip only counts its end.
struct ClipPlayerTest : AnimFixture {
    plat::SceneObject* icon = nullptr;
    plat::SceneObject* glow = nullptr;
    ClipPlayer* player = nullptr;
    AnimProbe* probe = nullptr;

    void SetUp() override {
        AnimFixture::SetUp();
        // A curve without a path drives the object that holds the player, one with a path drives
        // the named child, and a dotted component name reaches a component's field. A key is time
        // and value, optionally followed by two tangents or by "hold". Flag ramps from 0 to 1
        // between 1 s and 1.01 s, so it is still false at exactly 1 s.
        content.writeJson("Anim/Coin/Bounce.json",
                          {{"length", 2.0},
                           {"curves",
                            {{{"property", "position.x"}, {"keys", {{0, 0}, {2, 10}}}},
                             {{"property", "rotation.z"}, {"keys", {{0, 0}, {2, 90}}}},
                             {{"property", "scale.y"}, {"keys", {{0, 1}, {1, 2, 0, 0}, {2, 1}}}},
                             {{"path", "Glow"}, {"property", "alpha"}, {"keys", {{0, 1}, {2, 0}}}},
                             {{"path", "Glow"}, {"property", "anchoredPosition.y"}, {"keys", {{0, 0}, {2, -50}}}},
                             {{"path", "Glow"}, {"property", "active"}, {"keys", {{0, 1, "hold"}, {1.5, 0}}}},
                             {{"property", "AnimProbe.Amount"}, {"keys", {{0, 0}, {2, 4}}}},
                             {{"property", "AnimProbe.Euler.y"}, {"keys", {{0, 0}, {2, 30}}}},
                             {{"property", "AnimProbe.Flag"}, {"keys", {{0, 0}, {1, 0}, {1.01, 1}}}}}}});
        // The event sits exactly on the clip's end, so the player must deliver it before it stops.
        content.writeJson("Anim/Coin/Spin.json", {{"length", 0.5}, {"events", {{{"time", 0.5}, {"method", "OnAnimFinished"}}}}});
        icon = engine->createObject("Icon");
        probe = icon->addComponent<AnimProbe>();
        glow = engine->createObject("Glow", &icon->transform());
        glow->addComponent<plat::UIRect>();
        glow->addComponent<plat::UIImage>();
        player = icon->addComponent<ClipPlayer>();
        // Turned off before a frame runs, so each test decides for itself when playback starts.
        player->PlayAutomatically = false;
        auto& res = engine->service<plat::Resources>();
        player->setClip(res.load<plat::AnimClip>("Anim/Coin/Bounce"));
        player->addClip(res.load<plat::AnimClip>("Anim/Coin/Spin"));
        // A fatal failure in SetUp skips the test body, so a clip that does not load is reported
        // here and not as a null pointer or a wrong pose later.
        ASSERT_TRUE(player->Clip && player->Clips[0]);
    }
};

TEST_F(ClipPlayerTest, SampledAtHalfShowsTheMiddlePose) {
    // The argument is a fraction of the length: 0.5 of 2 s is 1 s. There position.x is 10 * 1/2 =
    // 5, rotation.z is 45 and the child's y is -25.
    player->sampleAt(0.5f);
    const plat::Transform& t = icon->transform();
    EXPECT_NEAR(t.localPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(t.localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(t.localScale().y, 2.0f, 1e-4f); // the Hermite key with flat tangents peaks there
    EXPECT_NEAR(glow->getComponent<plat::UIImage>()->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(glow->getComponent<plat::UIRect>()->anchoredPosition().y, -25.0f, 1e-4f);
    // The "hold" key keeps the value at 1 until the next key at 1.5 s instead of sloping towards
    // 0.
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_NEAR(probe->Amount, 2.0f, 1e-4f);
    EXPECT_NEAR(probe->Euler.y, 15.0f, 1e-4f);
    EXPECT_FALSE(probe->Flag);
    // Sampling poses the objects without starting playback.
    EXPECT_FALSE(player->isPlaying());

    // 0.8 of 2 s is 1.6 s, past both the switch-off at 1.5 s and the flag's step at 1.01 s.
    player->sampleAt(0.8f);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_TRUE(probe->Flag);
}

TEST_F(ClipPlayerTest, PlaysToTheEndKeepsThePoseAndStops) {
    EXPECT_TRUE(player->play());
    EXPECT_TRUE(player->isPlaying());
    frames(60);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->normalizedTime(), 59.0f / 120.0f, 1e-3f); // the first frame shows time 0
    // 130 frames in all put the clip at 129/60 = 2.15 s, beyond its 2 s, so the pose is held at
    // the last key.
    frames(70);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(icon->transform().localPosition().x, 10.0f, 1e-4f);
    // Playing again starts over.
    player->play();
    frames(1);
    EXPECT_NEAR(icon->transform().localPosition().x, 0.0f, 1e-4f);
}

TEST_F(ClipPlayerTest, StopRewindsButLeavesThePose) {
    player->play();
    // Frame 61 shows 60/60 s, half of the clip, so the pose left behind differs from the start
    // pose and a rewind of the objects would be noticed.
    frames(61);
    float x = icon->transform().localPosition().x;
    player->stop();
    frames(5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(icon->transform().localPosition().x, x);
    EXPECT_EQ(player->normalizedTime(), 0.0f);
    // The pose at a time without running: time, play, sample, stop.
    player->setNormalizedTime(0.25f);
    // Here play() goes on from the time set before it, and sample() applies the pose at once
    // without a frame: 0.25 * 2 s = 0.5 s gives x = 2.5.
    player->play();
    player->sample();
    player->stop();
    EXPECT_NEAR(icon->transform().localPosition().x, 2.5f, 1e-4f);
}

TEST_F(ClipPlayerTest, ClipsByNameAndTheirEvents) {
    EXPECT_TRUE(player->play("Spin"));
    EXPECT_TRUE(player->isPlaying("Spin"));
    EXPECT_FALSE(player->isPlaying("Bounce"));
    // 39/60 = 0.65 s is past the 0.5 s length, so the end event has fired once and the clip has
    // stopped.
    frames(40);
    EXPECT_EQ(probe->count("OnAnimFinished"), 1);
    EXPECT_FALSE(player->isPlaying());
    plat::LogCapture log;
    EXPECT_FALSE(player->play("Nope"));
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "has no clip Nope"));
}

TEST_F(ClipPlayerTest, PlaysByItselfWhenEnabled) {
    player->PlayAutomatically = true;
    // Off and on again makes the enabling happen anew, now with the flag set. It starts the clip
    // given to setClip, not the added one.
    player->setEnabled(false);
    player->setEnabled(true);
    EXPECT_TRUE(player->isPlaying("Bounce"));
}

TEST(AnimClipParse, BadCurvesAreDroppedAndLengthDefaults) {
    plat::LogCapture log;
    // One curve of four survives: the others have falling key times, keys that are no list, and no
    // property. The second event is dropped for want of a time.
    auto clip = plat::AnimClip::fromJson(
        {{"curves",
          {{{"property", "position.x"}, {"keys", {{0, 0}, {0.75, 1}}}},
           {{"property", "position.y"}, {"keys", {{1, 0}, {0.5, 1}}}},
           {{"property", "scale.x"}, {"keys", "nope"}},
           {{"keys", {{0, 0}}}}}},
         {"events", {{{"time", 1.25}, {"method", "OnEnd"}}, {{"method", "NoTime"}}}}},
        "Anim/Bad");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->tracks().size(), 1u);
    EXPECT_EQ(clip->events().size(), 1u);
    // With no length given, it is the latest time in use: the event at 1.25 s lies after the last
    // good key at 0.75 s.
    EXPECT_FLOAT_EQ(clip->length(), 1.25f);
    EXPECT_TRUE(log.contains("key times go backwards"));
    EXPECT_TRUE(log.contains("a curve has no property"));
    EXPECT_TRUE(log.contains("an event needs a time and a method"));
    EXPECT_FALSE(plat::AnimClip::fromJson(nlohmann::json::array(), "Anim/NotAClip"));
}

TEST(AnimClipEvents, LoopingClipFiresOncePerLoop) {
    auto clip = plat::AnimClip::fromJson({{"loop", true}, {"length", 1.0}, {"events", {{{"time", 0}, {"method", "A"}}, {{"time", 0.5}, {"method", "B"}}}}}, "x");
    std::vector<const plat::AnimClip::Event*> got;
    // The third argument includes the start of the span. The first call picks up the event at 0,
    // and the second leaves it out so that it is not collected twice. Both append to the same
    // list.
    clip->eventsBetween(0.0, 0.0, true, got);
    clip->eventsBetween(0.0, 2.25, false, got);
    std::string seq;
    for (auto* e : got) seq += e->method;
    EXPECT_EQ(seq, "ABABA"); // A at 0, then B 0.5, A 1, B 1.5, A 2
}

} // namespace
} // namespace pipette::test
