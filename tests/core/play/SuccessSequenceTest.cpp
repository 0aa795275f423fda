#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/display/GameScreen.h"
#include "device/audio/AudioManager.h"
#include "framework/profile/AttrName.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/anim/StateAnimator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/base/Log.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/Camera.h"
#include "platform/sdk/TestAdOverlay.h"
#include "rewards/skins/SkinManager.h"
#include "support/AdMobAlone.h"
#include "support/AdsTestWorld.h"
#include "support/ScreensWorld.h"
#include "support/StandInScreen.h"

namespace pipette {
namespace {

constexpr int kSolved = 7;

// Angles of the same turn compare equal whichever way round they are written.
float angleGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

void expectPose(const plat::Transform& t, glm::vec3 position, glm::vec3 euler, float tolerance) {
    EXPECT_NEAR(t.localPosition().x, position.x, tolerance);
    EXPECT_NEAR(t.localPosition().y, position.y, tolerance);
    EXPECT_NEAR(t.localPosition().z, position.z, tolerance);
    for (int i = 0; i < 3; ++i) EXPECT_LE(angleGap(t.localEulerAngles()[i], euler[i]), tolerance * 10.0f) << i;
}

// AdMob alone fills every interstitial, five seconds apart, and the viewer sits through its
// three seconds; the pacing lets one through once the level has run 6 s.
nlohmann::json interstitialDueProfile() {
    nlohmann::json p = test::AdsTestWorld::quickNetwork(
        "admob", {{"fillRate", {{"banner", 1}, {"interstitial", 1}, {"rewarded", 1}}},
                  {"showSeconds", {3, 3}},
                  {"showFailRate", 0},
                  {"clickRate", 0}});
    p["analytics"]["remoteSettings"]["values"]["in_interval"] = "5";
    p["viewer"]["mode"] = "watch";
    return test::adMobAlone(p);
}

// Level 7 of the real game, with stand-in coin reward screens so the test sees which one opens.
class SuccessSequenceWorld {
public:
    explicit SuccessSequenceWorld(bool interstitialDue)
        : world(kSolved, false, interstitialDue ? interstitialDueProfile() : nlohmann::json(nullptr)) {
        world.ui().CoinRewardAPrefab = test::standInScreen("CoinRewardA");
        world.ui().CoinRewardBPrefab = test::standInScreen("CoinRewardB");
    }
    bool start() {
        if (!world.started || !world.settle()) return false;
        world.seconds(6);
        return true;
    }
    // Runs frames until the sequence is over; false if it never ends.
    bool finish(int limit = 600) {
        for (int i = 0; i < limit && GamePlay::Instance->IsSuccessRunning(); ++i) world.frames(1);
        return !GamePlay::Instance->IsSuccessRunning();
    }
    // The coin reward screen under the pop-up layer, "" while none is there.
    std::string coinReward() {
        for (plat::Transform* c : world.ui().Popup->transform().children())
            if (!c->object().isDestroyed()) return c->object().name();
        return "";
    }
    int storedLevel() { return world.store().getInt(AttrName::LevelNum); }
    // The next level, as the reward screens start it.
    bool nextLevel() {
        world.play().NextLevel();
        return world.settle();
    }

    test::ScreensWorld world;
};

TEST(SuccessSequence, FrameByFrameTheDropperSwingsAwayTheCameraMovesInAndTheRewardsOpen) {
    SuccessSequenceWorld s(false);
    ASSERT_TRUE(s.start());
    test::ScreensWorld& w = s.world;
    plat::LogCapture log;
    plat::Transform& dropper = w.play().Dropper->transform();
    plat::Transform& camera = w.play().GameCamera->transform();
    const glm::vec3 dropperStart = dropper.localPosition();
    const glm::vec3 cameraStart = camera.localPosition(), cameraEuler = camera.localEulerAngles();
    const float frame = 1.0f / 60.0f;

    w.play().GameSuccess();
    w.play().GameSuccess(); // in the result state already: ignored
    EXPECT_EQ(w.play().GameState, GameState::Result);
    ASSERT_TRUE(w.play().IsSuccessRunning());

    // 0.25 s: half way through the linear swing, to one side and back.
    w.frames(15);
    const glm::vec3 d = dropper.localPosition();
    EXPECT_NEAR(std::abs(d.x - dropperStart.x), 0.5f, 1.0f * frame / 0.5f);
    EXPECT_NEAR(d.z - dropperStart.z, 3.5f, 7.0f * frame / 0.5f);
    EXPECT_EQ(camera.localPosition(), cameraStart) << "the camera waits for the swing";
    w.frames(15);
    EXPECT_NEAR(std::abs(dropper.localPosition().x - dropperStart.x), 1.0f, 1e-4f);
    EXPECT_NEAR(dropper.localPosition().z - dropperStart.z, 7.0f, 1e-4f);

    // 0.75 s: half way to the close-up, position and angle alike, give or take the frame the
    // move began in (an eased move would be three quarters of the way).
    w.frames(15);
    const glm::vec3 halfway = (cameraStart + glm::vec3(0.0f, 2.67f, -6.95f)) * 0.5f;
    expectPose(camera, halfway, (cameraEuler + glm::vec3(19.8f, 0.0f, 0.0f)) * 0.5f, 0.45f);
    // 1.0 to 1.5 s: the close-up holds.
    w.frames(20);
    expectPose(camera, {0.0f, 2.67f, -6.95f}, {19.8f, 0.0f, 0.0f}, 1e-3f);
    w.frames(20);
    expectPose(camera, {0.0f, 2.67f, -6.95f}, {19.8f, 0.0f, 0.0f}, 1e-3f);
    plat::ParticleEmitter& particles = *w.play().ResultParticle;
    EXPECT_FALSE(particles.isPlaying());

    // 2.0 s: backed off, and the celebration starts.
    w.frames(36);
    expectPose(camera, {0.0f, 3.31f, -8.4f}, {19.8f, 0.0f, 0.0f}, 1e-3f);
    EXPECT_TRUE(particles.isPlaying());
    bool sound = false;
    for (const auto& source : AudioManager::Instance->audioSourceList)
        if (source && source->clip() && source->clip()->name() == "level_complete" && source->isPlaying())
            sound = source->volume() == 1.0f;
    EXPECT_TRUE(sound) << "level_complete at volume 1";
    EXPECT_EQ(s.storedLevel(), kSolved);

    // 4.0 s: the next level number is stored, and with no interstitial due the coin reward opens
    // in that same frame.
    int storedAt = -1, openedAt = -1;
    for (int f = 0; f < 150 && openedAt < 0; ++f) {
        w.frames(1);
        if (storedAt < 0 && s.storedLevel() == kSolved + 1) storedAt = f;
        if (!s.coinReward().empty()) openedAt = f;
    }
    EXPECT_EQ(openedAt, storedAt);
    EXPECT_EQ(s.coinReward(), "CoinRewardA");
    EXPECT_TRUE(w.play().NeedTransitionCamera);
    EXPECT_FALSE(w.play().IsSuccessRunning());
    EXPECT_EQ(w.play().CurrentLevel, kSolved) << "the solved level until the next reset";
    EXPECT_TRUE(log.contains("Pass Level :7"));
    EXPECT_EQ(w.progressionEvents({"game", "level", "7"}), 2) << "start and complete";
    EXPECT_EQ(w.engine().service<plat::TestAdOverlay>().openedCount(), 0);

    // Later frames change nothing: one sequence per solved level.
    w.seconds(3);
    EXPECT_EQ(s.storedLevel(), kSolved + 1);
    EXPECT_EQ(w.ui().Popup->transform().childCount(), 1);
}

TEST(SuccessSequence, ADueInterstitialIsWaitedForAfterTheLevelNumberIsStored) {
    SuccessSequenceWorld s(true);
    ASSERT_TRUE(s.start());
    test::ScreensWorld& w = s.world;
    auto& overlay = w.engine().service<plat::TestAdOverlay>();
    w.play().GameSuccess();
    ASSERT_TRUE(w.waitFor([&] { return s.storedLevel() == kSolved + 1; }, 300));
    EXPECT_EQ(s.coinReward(), "") << "the interstitial comes first";
    ASSERT_TRUE(w.waitFor([&] { return overlay.isShowing(); }, 30));
    // The viewer's three seconds: the sequence waits, frame by frame, with the advance stored.
    for (int i = 0; i < 150; ++i) {
        w.frames(1);
        ASSERT_TRUE(overlay.isShowing());
        ASSERT_EQ(s.coinReward(), "");
        ASSERT_TRUE(w.play().IsSuccessRunning());
    }
    EXPECT_EQ(s.storedLevel(), kSolved + 1);
    EXPECT_EQ(w.progressionEvents({"ReplayPage", "carry", "7"}), 0) << "not reported before it has played";
    ASSERT_TRUE(s.finish());
    EXPECT_FALSE(overlay.isShowing());
    EXPECT_EQ(s.coinReward(), "CoinRewardA");
    EXPECT_EQ(w.progressionEvents({"ReplayPage", "carry", "7"}), 1);
    EXPECT_EQ(overlay.openedCount(), 1);
}

// The coin reward screen's variant follows the chosen picture frame: A for frames 0 to 3.
TEST(SuccessSequence, TheFirstFourFramesOpenCoinRewardAAndLaterOnesB) {
    SuccessSequenceWorld s(false);
    ASSERT_TRUE(s.start());
    struct Case {
        int frame;
        const char* screen;
    };
    for (const Case c : {Case{0, "CoinRewardA"}, Case{3, "CoinRewardA"}, Case{4, "CoinRewardB"}, Case{6, "CoinRewardB"}}) {
        SCOPED_TRACE(c.frame);
        Game::SkinManager().CurrentFrame.Value(c.frame);
        s.world.play().GameSuccess();
        ASSERT_TRUE(s.finish());
        EXPECT_EQ(s.coinReward(), c.screen);
        ASSERT_TRUE(s.nextLevel());
    }
}

TEST(SuccessSequence, TheBestScoreChangesOnlyForAStrictlyHigherScore) {
    SuccessSequenceWorld s(false);
    ASSERT_TRUE(s.start());
    struct Case {
        int best, score, stored;
        bool record;
    };
    for (const Case c : {Case{0, 0, 0, false}, Case{3, 3, 3, false}, Case{3, 2, 3, false}, Case{3, 5, 5, true}}) {
        SCOPED_TRACE(std::to_string(c.best) + " " + std::to_string(c.score));
        User& user = Game::User();
        user.BestScore.Value(c.best);
        s.world.play().Score(c.score);
        s.world.play().EnterResultState();
        EXPECT_EQ(user.BestScore.Value(), c.stored);
        EXPECT_EQ(s.world.store().getInt(AttrName::BestScore), c.stored);
        EXPECT_EQ(s.world.play().IsNewRecord, c.record);
        ASSERT_TRUE(s.nextLevel());
    }
}

// The resets pressed on a level are reported with its completion and start again from 0.
TEST(SuccessSequence, ReportsTheCompletionWithTheResetsUsedAndZeroesThem) {
    SuccessSequenceWorld s(false);
    ASSERT_TRUE(s.start());
    test::ScreensWorld& w = s.world;
    for (int i = 0; i < 2; ++i) {
        w.tap("UIRoot/GameScreen/BottomBar/BtnReset");
        ASSERT_TRUE(w.settle());
    }
    EXPECT_EQ(w.play().ResetCount, 2);
    w.play().GameSuccess();
    ASSERT_TRUE(s.finish());
    EXPECT_EQ(w.progressionEvents({"continuePage2", "2", "7"}), 1);
    EXPECT_EQ(w.play().ResetCount, 0);

    ASSERT_TRUE(s.nextLevel());
    w.play().GameSuccess();
    ASSERT_TRUE(s.finish());
    EXPECT_EQ(w.progressionEvents({"continuePage2", "0", "8"}), 1) << "the count does not carry over";
    EXPECT_EQ(w.progressionEvents({"game", "level", "8"}), 2) << "start and complete";
}

} // namespace
} // namespace pipette
