#pragma once
#include "platform/input/UITouchSurface.h"

namespace pipette {

// The full-screen surface behind the pop-ups through which taps reach the puzzle: every press,
// release and drag that no button above it takes goes to the play controller, while there is
// one. Hiding the pad (the result view does) keeps taps away from the puzzle.
class TouchPad : public plat::UITouchSurface {
    PLAT_COMPONENT(TouchPad, plat::UITouchSurface)
public:
    static void describe(plat::ClassBuilder<TouchPad>&) {}

    void onPointerDown(const plat::PointerEventData& e) override;
    void onPointerUp(const plat::PointerEventData& e) override;
    void onPointerDrag(const plat::PointerEventData& e) override;
};

} // namespace pipette
