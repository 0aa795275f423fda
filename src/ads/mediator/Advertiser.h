#pragma once
#include <cstdint>

namespace pipette {

// The identity of an ad network; the member names appear in log lines.
enum class Advertiser : int32_t { AdMob = 0, VideoNetAd = 1, FBAd = 2 };

} // namespace pipette
