#pragma once

#include "ads/mediator/AdPlacement.h"
#include "ads/mediator/AdType.h"
#include "ads/mediator/Advertiser.h"

namespace pipette {

// The member names of the ad enums, as log lines and analytics events spell them.
const char* ToString(Advertiser ad);
const char* ToString(AdPlacement placement);
const char* ToString(AdType type);

} // namespace pipette
