#pragma once
#include "framework/ui/UISingletonScreen.h"
#include "platform/input/PointerTarget.h"

namespace pipette {

// A full-screen pause overlay: game time stands still from its start until a tap anywhere on it
// destroys it.
class PausedScreen : public UISingletonScreen<PausedScreen>, public plat::PointerTarget {
    PLAT_COMPONENT(PausedScreen, UISingletonScreen<PausedScreen>)
public:
    static void describe(plat::ClassBuilder<PausedScreen>&) {}

    void onStart() override;
    void onDestroy() override;
    void onPointerClick(const plat::PointerEventData& e) override;
};

} // namespace pipette
