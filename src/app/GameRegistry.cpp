#include "app/GameRegistry.h"

#include "platform/PlatformClasses.h"

namespace pipette {

void registerAllClasses() { plat::registerPlatformClasses(); }

} // namespace pipette
