#pragma once
#include "framework/events/EventArgument.h"
#include "framework/events/IEvent.h"
#include "framework/utils/TypeName.h"

namespace pipette {

// Base of handler objects. AEvent<> handles sends without an argument (Run()); AEvent<T> handles
// sends with an argument of type T (Run(a)). The other kind of send fails with "not implemented",
// which the bus logs.
template <class T = void>
class AEvent : public IEvent {
public:
    void Handle() override { throw NotImplementedError(TypeNameOf(*this) + " takes an argument"); }
    void Handle(const std::any& a) override { Run(EventArgument<T>(a)); }
    virtual void Run(T a) = 0;
};

template <>
class AEvent<void> : public IEvent {
public:
    void Handle() override { Run(); }
    void Handle(const std::any&) override { throw NotImplementedError(TypeNameOf(*this) + " takes no argument"); }
    virtual void Run() = 0;
};

} // namespace pipette
