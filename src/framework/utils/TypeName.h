#pragma once
#include <string>
#include <typeinfo>

namespace pipette {

// The readable name of a type ("pipette::TestEvent"), for error lines.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf(const T& value) {
    return TypeName(typeid(value));
}

} // namespace pipette
