/*
 * Tells the event table whether two listeners are the same filing and whether a listener's owner
 * is gone.
 */
#include "framework/events/EventListener.h"

namespace pipette {

bool EventListener::IsEqual(const EventListener& l, int paramNum) const {
    if (obj != l.obj || type != l.type) return false;
    if (paramNum == 1) return funcOneParamDelegate == l.funcOneParamDelegate;
    if (paramNum == 0) return funcDelegate == l.funcDelegate;
    return false;
}

bool EventListener::OwnerGone() const {
    switch (ownerKind) {
    case OwnerKind::Plain:
        return obj == nullptr;
    case OwnerKind::Component: {
        auto t = objToken.lock();
        // Another holder can keep the token in existence after its component has ended, so `alive`
        // is tested as well as the lock.
        return !t || !t->alive;
    }
    case OwnerKind::Shared:
        return objRef.expired();
    }
    return true;
}

} // namespace pipette
