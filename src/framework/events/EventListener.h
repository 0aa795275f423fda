#pragma once
#include <memory>
#include <string>

#include "framework/events/EventDelegate.h"
#include "platform/runtime/Handle.h"

namespace pipette {

// One method of a live object filed under an event name. Exactly one of the two callbacks is set:
// funcDelegate for a method without parameter, funcOneParamDelegate for one with a parameter.
struct EventListener {
    const void* obj = nullptr; // the owner, by identity
    std::string type;
    EventDelegate funcDelegate;
    EventOneParamDelegate funcOneParamDelegate;

    // How the owner's end can be seen: a component's life token, or the weak reference of an
    // owner registered through a shared pointer. A plain owner has neither and stays until it
    // unregisters itself.
    std::weak_ptr<plat::LifeToken> objToken;
    std::weak_ptr<const void> objRef;
    enum class OwnerKind { Plain, Component, Shared } ownerKind = OwnerKind::Plain;
    bool unfiled = false; // taken out of the table; a send already under way skips it

    // Same owner, same event name and, for paramNum 0 or 1, the same callback of that kind.
    bool IsEqual(const EventListener& l, int paramNum) const;
    // The owner reference is empty, or the owner is a component that has been destroyed.
    bool OwnerGone() const;
    const std::string& MethodName() const { return funcDelegate ? funcDelegate.method : funcOneParamDelegate.method; }
};

} // namespace pipette
