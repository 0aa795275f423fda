#pragma once
#include "platform/runtime/Component.h"

namespace pipette {

// The common base of every screen, permanent or pop-up, so tools and tests can tell screens
// from the widgets inside them.
class UIScreen : public plat::Component {
    PLAT_COMPONENT(UIScreen, plat::Component)
public:
    static void describe(plat::ClassBuilder<UIScreen>&) {}
};

} // namespace pipette
