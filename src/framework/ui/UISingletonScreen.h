#pragma once
#include "framework/ui/UIScreen.h"
#include "platform/runtime/Handle.h"

namespace pipette {

// A screen of which the game shows at most one at a time. Instance is the live one: set when a
// screen is created (a newer one takes the reference over from an older one) and emptied when a
// screen is destroyed, whichever screen it referred to. Screen managers look at Instance to
// decide whether to open another.
//
// A derived screen declares PLAT_COMPONENT(MyScreen, UISingletonScreen<MyScreen>) and, if it
// overrides onCreate or onDestroy, calls the base's first.
template <class T>
class UISingletonScreen : public UIScreen {
public:
    static inline plat::Handle<T> Instance;

    void onCreate() override { Instance = handle<T>(); }
    void onDestroy() override { Instance.reset(); }
};

} // namespace pipette
