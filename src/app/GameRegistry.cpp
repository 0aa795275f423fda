#include "app/GameRegistry.h"

#include "analytics/AnalyticsClasses.h"
#include "framework/FrameworkClasses.h"
#include "platform/PlatformClasses.h"

namespace pipette {

void registerAllClasses() {
    plat::registerPlatformClasses();
    registerFrameworkClasses();
    registerAnalyticsClasses();
}

} // namespace pipette
