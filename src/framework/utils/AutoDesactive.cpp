#include "framework/utils/AutoDesactive.h"

#include "platform/runtime/Engine.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(AutoDesactive)

void AutoDesactive::Init() { startRoutine(DelayDestroyCo(), "DelayDestroyCo"); }

plat::Routine AutoDesactive::DelayDestroyCo() {
    if (IgnoreTimeScale)
        co_await plat::RealSeconds{Delay};
    else
        co_await plat::Seconds{Delay};
    engine().destroy(&object());
}

void AutoDesactive::Desactive() { object().setActive(false); }

void AutoDesactive::OnAnimationPlayFinished(int) {
    if (DismissByAnimEvent) engine().destroy(&object());
}

void AutoDesactive::OnAnimationPlayFinished2(std::string) {
    if (DismissByAnimEvent) engine().destroy(&object());
}

void AutoDesactive::onDisable() {
    if (DismissWhenInvisible && !object().isDestroyed()) engine().destroy(&object());
}

} // namespace pipette
