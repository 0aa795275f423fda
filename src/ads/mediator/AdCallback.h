#pragma once
#include <functional>

#include "ads/mediator/Advertiser.h"

namespace pipette {

// The outcome of one ad request. It runs exactly once, on the main thread, never inside the Show
// call that made the request. isReqSucc: a network served the ad; isRewarded: that network
// confirmed the reward of a rewarded video; ad: who served (AdMob when nobody did). Callers grant
// a reward only when both flags are true.
using AdCallback = std::function<void(bool isReqSucc, bool isRewarded, Advertiser ad)>;

} // namespace pipette
