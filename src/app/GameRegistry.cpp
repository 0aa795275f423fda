#include "app/GameRegistry.h"

#include "framework/FrameworkClasses.h"
#include "platform/PlatformClasses.h"

namespace pipette {

void registerAllClasses() {
    plat::registerPlatformClasses();
    registerFrameworkClasses();
}

} // namespace pipette
