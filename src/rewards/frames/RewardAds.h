#pragma once
#include <functional>

#include "ads/mediator/AdPlacement.h"

namespace pipette {

// The two ad steps that the frame, gift box and challenge screens share. Both callbacks may
// run after the screen that asked is gone (the ads outlive the scenes and pop-ups); hold
// handles in them, never the screen itself.
class RewardAds {
public:
    // A rewarded video for `placement`. `outcome` runs once the mediator has answered, with true
    // only when the ad was served and watched to its reward; by then Ads.LastRewardVideoLevel is
    // the level being played. Without a mediator it answers false at once.
    static void ShowRewarded(AdPlacement placement, std::function<void(bool granted)> outcome);
    // `then` at once when no interstitial is due; otherwise once the interstitial is over, also
    // when it failed to show. A shown one is recorded with the mediator and `played` runs first.
    static void InterstitialThen(std::function<void()> played, std::function<void()> then);
    // The play controller's current level, 0 without one.
    static int CurrentLevel();
};

} // namespace pipette
