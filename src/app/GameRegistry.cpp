/*
 * Gathers the class registration of the platform and of the game's modules behind one call, which
 * runs them one after another with the platform's classes first.
 */
#include "app/GameRegistry.h"

#include "ads/AdsClasses.h"
#include "analytics/AnalyticsClasses.h"
#include "core/CoreClasses.h"
#include "device/DeviceClasses.h"
#include "framework/FrameworkClasses.h"
#include "platform/PlatformClasses.h"
#include "rewards/ScreensClasses.h"

namespace pipette {

void registerAllClasses() {
    plat::registerPlatformClasses();
    registerFrameworkClasses();
    registerAnalyticsClasses();
    registerAdsClasses();
    registerCoreClasses();
    registerDeviceClasses();
    registerScreensClasses();
}

} // namespace pipette
