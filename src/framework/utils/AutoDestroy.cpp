/*
 * Starts a routine in onStart that waits `delay` scaled seconds, 0.3 by default, then destroys the
 * whole scene object, not just this component.
 */
#include "framework/utils/AutoDestroy.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(AutoDestroy)

void AutoDestroy::describe(plat::ClassBuilder<AutoDestroy>& c) {
    c.field("delay", &AutoDestroy::delay);
}

void AutoDestroy::onStart() { startRoutine(DestroyCo(), "DestroyCo"); }

plat::Routine AutoDestroy::DestroyCo() {
    co_await plat::Seconds{delay};
    engine().destroy(&object());
}

} // namespace pipette
