#pragma once

#include "ads/mediator/AdPlacement.h"
#include "ads/mediator/AdType.h"
#include "ads/mediator/Advertiser.h"
#include "ads/mediator/InterstitialBlock.h"

namespace pipette {

// The member names of the ad enums, as log lines and analytics events spell them.
const char* ToString(Advertiser ad);
const char* ToString(AdPlacement placement);
const char* ToString(AdType type);
// The inspector's words for it: "showAd", "startLevel", "rewardedVideoThisLevel", "levelGap", "interval".
const char* ToString(InterstitialBlock block);

} // namespace pipette
