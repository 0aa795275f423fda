/*
 * Passes the static class info of three utility components to the global class registry; a further
 * component needs its own line here to be added.
 */
#include "framework/FrameworkClasses.h"

#include "framework/utils/AnimationEvent.h"
#include "framework/utils/AutoDesactive.h"
#include "framework/utils/AutoDestroy.h"
#include "platform/runtime/Reflection.h"

namespace pipette {

void registerFrameworkClasses() {
    plat::ClassRegistry& r = plat::ClassRegistry::global();
    r.add(AutoDesactive::staticClassInfo());
    r.add(AutoDestroy::staticClassInfo());
    r.add(AnimationEvent::staticClassInfo());
}

} // namespace pipette
