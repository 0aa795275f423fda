#pragma once
#include <cstdint>

namespace pipette {

// The kind of an ad request.
enum class AdType : int32_t { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

} // namespace pipette
