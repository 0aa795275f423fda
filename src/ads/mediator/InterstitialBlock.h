#pragma once
#include <cstdint>

namespace pipette {

// What holds the next interstitial back (Ads::InterstitialBlocker): the remote switch for ads,
// the level it may start from, a rewarded video earned on this level, or the pacing still
// running (levels since the last one, or seconds since the last one).
enum class InterstitialBlock : int32_t { AdsOff, StartLevel, RewardedVideoLevel, LevelGap, Interval };

} // namespace pipette
