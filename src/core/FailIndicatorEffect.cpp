/*
 * Destroys the whole scene object, not just this component, when OnAnimFinish is called; the
 * method is registered by name.
 */
#include "core/FailIndicatorEffect.h"

#include "platform/core/ClassBuilder.h"
#include "platform/core/Engine.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(FailIndicatorEffect)

void FailIndicatorEffect::describe(plat::ClassBuilder<FailIndicatorEffect>& c) {
    c.method("OnAnimFinish", &FailIndicatorEffect::OnAnimFinish);
}

void FailIndicatorEffect::OnAnimFinish() { engine().destroy(&object()); }

} // namespace pipette
