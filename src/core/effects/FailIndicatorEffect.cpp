/*
 * Registers OnAnimFinish by name so an animation event can call it, and destroys the whole object
 * when that happens.
 */
#include "core/effects/FailIndicatorEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(FailIndicatorEffect)

void FailIndicatorEffect::describe(plat::ClassBuilder<FailIndicatorEffect>& c) {
    c.method("OnAnimFinish", &FailIndicatorEffect::OnAnimFinish);
}

void FailIndicatorEffect::OnAnimFinish() { engine().destroy(&object()); }

} // namespace pipette
