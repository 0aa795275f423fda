#include "app/GameRegistry.h"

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
    registerCoreClasses();
    registerDeviceClasses();
    registerScreensClasses();
}

} // namespace pipette
