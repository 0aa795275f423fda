#pragma once
#include <any>
#include <cstddef>
#include <type_traits>

#include "framework/events/EventErrors.h"
#include "framework/utils/TypeName.h"

namespace pipette {

// How an untyped event argument reaches a receiver that takes a T: "no object" (empty, or
// nullptr) arrives as T{} - a null pointer for pointer-like T; any other type than T is an
// invalid cast.
template <class T>
T EventArgument(const std::any& a) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, std::any>) {
        return a;
    } else {
        if (!a.has_value() || a.type() == typeid(std::nullptr_t)) {
            if constexpr (std::is_default_constructible_v<V>) return V{};
            else throw InvalidCastError("no object given where " + TypeName(typeid(V)) + " is expected");
        }
        if (const V* v = std::any_cast<V>(&a)) return *v;
        throw InvalidCastError("cannot cast " + TypeName(a.type()) + " to " + TypeName(typeid(V)));
    }
}

} // namespace pipette
