#pragma once
#include "platform/runtime/Component.h"

namespace pipette {

// Keeps an element that hangs from the right edge of the screen clear of a notch: on a
// notched phone its top edge comes down by NotchInset units, once, when it is created.
class UIRectLayout : public plat::Component {
    PLAT_COMPONENT(UIRectLayout, plat::Component)
public:
    static constexpr float NotchInset = 44.0f;

    static void describe(plat::ClassBuilder<UIRectLayout>&) {}

    void onCreate() override;
};

} // namespace pipette
