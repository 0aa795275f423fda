#pragma once
#include "platform/input/PointerEvent.h"

namespace plat {

// Implemented by components that take the pointer (buttons, the touch surface, game screens).
// The router hands a press to the first target found from the topmost element under the pointer
// up through its parents; that target then gets the pointer's drags and its release wherever
// they happen, and a click when the release is over it again.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerDrag(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
};

} // namespace plat
