#pragma once
#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
}

namespace pipette {

// The warning a full dropper shows when it refuses paint; the event at the end of its animation
// removes it.
class FailIndicatorEffect : public plat::Component {
    PLAT_COMPONENT(FailIndicatorEffect, plat::Component)
public:
    static void describe(plat::ClassBuilder<FailIndicatorEffect>& c);

    void OnAnimFinish();
};

} // namespace pipette
