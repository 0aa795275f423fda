/*
 * Puts the class info of Ads, BannerAd and UIBanner into the one global registry, where lookups
 * can then find them.
 */
#include "ads/AdsClasses.h"

#include "ads/banner/BannerAd.h"
#include "ads/banner/UIBanner.h"
#include "ads/mediator/Ads.h"
#include "platform/runtime/Reflection.h"

namespace pipette {

void registerAdsClasses() {
    plat::ClassRegistry& r = plat::ClassRegistry::global();
    r.add(Ads::staticClassInfo());
    r.add(BannerAd::staticClassInfo());
    r.add(UIBanner::staticClassInfo());
}

} // namespace pipette
