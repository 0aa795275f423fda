#include "app/GameRegistry.h"

#include "analytics/AnalyticsClasses.h"
#include "platform/PlatformClasses.h"

namespace pipette {

void registerAllClasses() {
    plat::registerPlatformClasses();
    registerAnalyticsClasses();
}

} // namespace pipette
