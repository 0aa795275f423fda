#include "platform/PlatformClasses.h"

#include "platform/core/Reflection.h"

namespace plat {

void registerPlatformClasses() {
    ClassRegistry& r = ClassRegistry::global();
    (void)r;
}

} // namespace plat
