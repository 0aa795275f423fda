#pragma once
#include "framework/ui/UIScreen.h"

namespace pipette {

// The revive offer's own screen slot. The failure screen carries the offer itself, so this
// screen has nothing to do; templates may still name it.
class ReviveScreen : public UIScreen {
    PLAT_COMPONENT(ReviveScreen, UIScreen)
public:
    static void describe(plat::ClassBuilder<ReviveScreen>&) {}
};

} // namespace pipette
