#pragma once
#include <cstdint>

namespace pipette {

// Who asked for an ad. The member names double as text in log lines and analytics events.
enum class AdPlacement : int32_t {
    Banner = 0,
    Interstitial = 1,
    SkipReward = 2,
    Challenge = 3,
    Frame = 4,
    Gift = 5,
    BestOffer = 6,
    DoubleOffer = 7,
    SkinReward = 8, // after the others, so stored and logged numbers keep their meaning
};

} // namespace pipette
