#pragma once
#include "framework/utils/Multicast.h"
#include "platform/runtime/Component.h"

namespace pipette {

// Relays an animation event placed at the end of a clip ("OnAnimFinished") to code that
// subscribed to onAnimFinished.
class AnimationEvent : public plat::Component {
    PLAT_COMPONENT(AnimationEvent, plat::Component)
public:
    Multicast<> onAnimFinished;

    static void describe(plat::ClassBuilder<AnimationEvent>& c);

    void OnAnimFinished() { onAnimFinished.Invoke(); }
};

} // namespace pipette
