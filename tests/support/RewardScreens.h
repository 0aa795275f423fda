#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/runtime/Engine.h"
#include "support/AdMobAlone.h"
#include "support/ScreensWorld.h"

namespace pipette::test {

// The game as the success sequence leaves it when the reward screens open: the next level
// number stored, the controller in its result state (pop-ups cleared, taps kept off the puzzle).
inline void enterRewards(ScreensWorld& world) {
    Game::User().LevelNum(world.play().CurrentLevel + 1);
    world.play().EnterResultState();
}

// The first screen of `T` anywhere in the scene, shown or not.
template <class T>
T* findScreen(ScreensWorld& world) {
    return world.engine().findComponent<T>(true);
}

// AdMob alone, loading in half a second and filling rewarded videos (and interstitials) at the
// given rates; videos last `seconds`, the viewer is one of the profile's ("watch", "closeEarly",
// "closeAtOnce"), and interstitials may come from level 3 on, `interval` seconds apart.
inline nlohmann::json rewardAdsProfile(const std::string& viewer, double rewardedFill, double interstitialFill = 0.0,
                                       const std::string& interval = "25", double seconds = 3.0) {
    return adMobAlone(
        {{"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}, {"values", {{"in_interval", interval}}}}}}},
         {"admob",
          {{"fillRate", {{"banner", 0}, {"interstitial", interstitialFill}, {"rewarded", rewardedFill}}},
           {"loadSeconds", {0.5, 0.5}},
           {"showSeconds", {seconds, seconds}},
           {"showFailRate", 0},
           {"watchRate", 1},
           {"clickRate", 0},
           {"refreshSeconds", 0}}},
         {"viewer", {{"mode", viewer}}}});
}

} // namespace pipette::test
