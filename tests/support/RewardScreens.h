#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/runtime/Engine.h"
#include "support/AdsTestWorld.h"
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

// The video network alone (it keeps a video ready for every placement from its start, the best
// and double offers included, where AdMob loads those only once asked), loading in half a
// second and filling rewarded videos and interstitials at the given rates. Its ads last
// `seconds` and are watched to the end `watchRate` of the time (it keeps to its timed model, with
// no test ad on screen); interstitials may come from level 3 on, `interval` seconds apart.
inline nlohmann::json rewardAdsProfile(double rewardedFill, double watchRate = 1.0, double interstitialFill = 0.0,
                                       const std::string& interval = "25", double seconds = 3.0) {
    const nlohmann::json none = {{"banner", 0}, {"interstitial", 0}, {"rewarded", 0}};
    return {{"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}, {"values", {{"in_interval", interval}}}}}}},
            {"admob", {{"fillRate", none}}},
            {"audience", {{"fillRate", none}}},
            {"videonet",
             {{"placements", AdsTestWorld::videoNetPlacements()},
              {"fillRate", {{"banner", 0}, {"interstitial", interstitialFill}, {"rewarded", rewardedFill}}},
              {"loadSeconds", {0.5, 0.5}},
              {"showSeconds", {seconds, seconds}},
              {"showFailRate", 0},
              {"watchRate", watchRate}}}};
}

} // namespace pipette::test
