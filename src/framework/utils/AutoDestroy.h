#pragma once
#include "platform/runtime/Component.h"

namespace pipette {

// Destroys its scene object `delay` seconds of game time after it starts (one-shot effects).
class AutoDestroy : public plat::Component {
    PLAT_COMPONENT(AutoDestroy, plat::Component)
public:
    float delay = 0.3f;

    static void describe(plat::ClassBuilder<AutoDestroy>& c);

    void onStart() override;

private:
    plat::Routine DestroyCo();
};

} // namespace pipette
