#include "ads/AdsClasses.h"

#include "ads/mediator/Ads.h"
#include "platform/runtime/Reflection.h"

namespace pipette {

void registerAdsClasses() { plat::ClassRegistry::global().add(Ads::staticClassInfo()); }

} // namespace pipette
