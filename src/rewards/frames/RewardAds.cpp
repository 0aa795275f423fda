/*
 * Wraps the mediator's rewarded and interstitial calls so that a screen gets one answer to act on.
 * Both steps hand the caller's callbacks on to the mediator's, and both answer directly when there
 * is no mediator, so the screen is not left waiting.
 */
#include "rewards/frames/RewardAds.h"

#include <utility>

#include "ads/mediator/Ads.h"
#include "core/play/GamePlay.h"
#include "platform/base/Log.h"

namespace pipette {

int RewardAds::CurrentLevel() {
    const GamePlay* play = GamePlay::Instance.get();
    return play ? play->CurrentLevel : 0;
}

void RewardAds::ShowRewarded(AdPlacement placement, std::function<void(bool granted)> outcome) {
    Ads* ads = Ads::Instance;
    if (!ads) {
        plat::Log::warning("no ad mediator: the rewarded video cannot be shown");
        if (outcome) outcome(false);
        return;
    }
    ads->ShowRewardedVideo(
        [outcome = std::move(outcome)](bool isReqSucc, bool isRewarded, Advertiser) {
            const bool granted = isReqSucc && isRewarded;
            // The mediator is looked up again because this runs later. The level is the one
            // current when the answer arrives, not when the video was asked for.
            if (granted && Ads::Instance) Ads::Instance->LastRewardVideoLevel = CurrentLevel();
            if (outcome) outcome(granted);
        },
        placement);
}

void RewardAds::InterstitialThen(std::function<void()> played, std::function<void()> then) {
    Ads* ads = Ads::Instance;
    if (!ads || !ads->CanPlayInterstitial()) {
        if (then) then();
        return;
    }
    ads->ShowInterstitial([played = std::move(played), then = std::move(then)](bool isReqSucc, bool, Advertiser) {
        if (isReqSucc && Ads::Instance) {
            Ads::Instance->PlayedInterstitialAds();
            if (played) played();
        }
        if (then) then();
    });
}

} // namespace pipette
