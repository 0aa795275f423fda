#pragma once
#include <any>

namespace pipette {

// A handler object of the event bus. The argument of Handle(a) is untyped: an empty std::any or
// one holding nullptr stands for "no object".
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void Handle() = 0;
    virtual void Handle(const std::any& a) = 0;
};

} // namespace pipette
