#pragma once
#include <any>
#include <functional>
#include <string>

namespace pipette {

// A method bound to one object. Two bound methods are equal when they bind the same method
// (by its name in the owner's event method table) to the same object.
template <class... Args>
struct BoundMethod {
    const void* target = nullptr;
    std::string method; // "Owner::Method"
    std::function<void(Args...)> fn;

    explicit operator bool() const { return static_cast<bool>(fn); }
    void operator()(Args... args) const { fn(args...); }
    bool operator==(const BoundMethod& o) const {
        return static_cast<bool>(fn) == static_cast<bool>(o.fn) && target == o.target && method == o.method;
    }
};

using EventDelegate = BoundMethod<>;
using EventOneParamDelegate = BoundMethod<const std::any& /*eventData*/>;

} // namespace pipette
