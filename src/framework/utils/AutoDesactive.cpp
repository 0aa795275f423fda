/*
 * Ends a scene object in one of three ways: a countdown routine started by Init, an animation
 * event, or being disabled. The last two act only when their Dismiss flag is set, while Init has
 * to be called by name or from code, since nothing here starts the countdown by itself.
 */
#include "framework/utils/AutoDesactive.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(AutoDesactive)

void AutoDesactive::describe(plat::ClassBuilder<AutoDesactive>& c) {
    c.field("Delay", &AutoDesactive::Delay)
        .field("IgnoreTimeScale", &AutoDesactive::IgnoreTimeScale)
        .field("DismissByAnimEvent", &AutoDesactive::DismissByAnimEvent)
        .field("DismissWhenInvisible", &AutoDesactive::DismissWhenInvisible)
        .method("Init", &AutoDesactive::Init)
        .method("Desactive", &AutoDesactive::Desactive)
        .method("OnAnimationPlayFinished", &AutoDesactive::OnAnimationPlayFinished)
        .method("OnAnimationPlayFinished2", &AutoDesactive::OnAnimationPlayFinished2);
}

void AutoDesactive::Init() { startRoutine(DelayDestroyCo(), "DelayDestroyCo"); }

plat::Routine AutoDesactive::DelayDestroyCo() {
    if (IgnoreTimeScale)
        co_await plat::RealSeconds{Delay};
    else
        co_await plat::Seconds{Delay};
    engine().destroy(&object());
}

// Unlike the other paths this one keeps the object, unless the resulting disable reaches onDisable
// with DismissWhenInvisible set.
void AutoDesactive::Desactive() { object().setActive(false); }

void AutoDesactive::OnAnimationPlayFinished(int) {
    if (DismissByAnimEvent) engine().destroy(&object());
}

void AutoDesactive::OnAnimationPlayFinished2(std::string) {
    if (DismissByAnimEvent) engine().destroy(&object());
}

void AutoDesactive::onDisable() {
    // Being disabled can be part of the object's own destruction, so an object already destroyed
    // is not destroyed again.
    if (DismissWhenInvisible && !object().isDestroyed()) engine().destroy(&object());
}

} // namespace pipette
