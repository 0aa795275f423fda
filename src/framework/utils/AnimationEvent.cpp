/*
 * Registers OnAnimFinished by name, so an animation event can reach the subscribers of
 * onAnimFinished.
 */
#include "framework/utils/AnimationEvent.h"

#include "platform/runtime/ClassBuilder.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(AnimationEvent)

void AnimationEvent::describe(plat::ClassBuilder<AnimationEvent>& c) {
    c.method("OnAnimFinished", &AnimationEvent::OnAnimFinished);
}

} // namespace pipette
