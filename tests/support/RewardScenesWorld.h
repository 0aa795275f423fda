#pragma once
#include <string>

#include "core/display/GameScreen.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/anim/StateAnimator.h"
#include "platform/content/SceneLoader.h"
#include "platform/sdk/TestAdOverlay.h"
#include "rewards/frames/FrameScreen.h"
#include "rewards/frames/GiftBoxScreen.h"
#include "support/QuickAds.h"
#include "support/ScreensWorld.h"

namespace pipette::test {

// The game right after a solved level, ready for the additive reward scenes: the level number
// stored one on, the result state entered, the game screen hidden and no pop-ups left (as the
// coin screens leave it), with quick test ads (see quickAds).
class RewardScenesWorld : public ScreensWorld {
public:
    static constexpr const char* FrameButtons = "FrameUI/FrameScreen/Content/";
    static constexpr const char* GiftButtons = "GiftUI/GiftBoxScreen/Content/";

    static constexpr double AdsWarmUpSeconds = 8.0;

    explicit RewardScenesWorld(int level = 7, nlohmann::json profile = quickAds(), bool offscreen = false)
        : ScreensWorld(level, offscreen, std::move(profile)) {}

    // The level in play, and every placement's videos loaded: from its start AdMob loads one
    // placement's after another, 1 to 2.5 s apart (a video asked for before that fails, and
    // only then is one loaded for it).
    bool settleWithAds() {
        if (!settle()) return false;
        seconds(AdsWarmUpSeconds);
        return settle();
    }
    // The level solved: as the success sequence leaves the game for its reward screens.
    void solved() {
        Game::User().LevelNum(play().CurrentLevel + 1);
        play().EnterResultState();
        ui().GameScreen->Hide();
        frames(1);
    }
    FrameScreen* openFrame() {
        play().ShowFrameScene();
        frames(1);
        return engine().findComponent<FrameScreen>();
    }
    GiftBoxScreen* openGift() {
        play().ShowGiftScene();
        frames(1);
        return engine().findComponent<GiftBoxScreen>();
    }
    bool loaded(const char* scene) { return engine().service<plat::SceneLoader>().isLoaded(scene); }
    plat::TestAdOverlay& ads() { return engine().service<plat::TestAdOverlay>(); }
    // Frames until `done()` holds; false if it never did within `limit` frames.
    template <class Done>
    bool waitFor(Done done, int limit = 900) {
        for (int i = 0; i < limit && !done(); ++i) frames(1);
        return done();
    }
    // Frames until a test ad is up (its network loads it first); false if none came.
    bool adShown() {
        return waitFor([this] { return ads().isShowing(); }, 180);
    }
    // Frames until no test ad is up; false if one still is after `limit` frames.
    bool adsGone() {
        return waitFor([this] { return !ads().isShowing(); }, 600);
    }
};

} // namespace pipette::test
