#pragma once
#include "framework/attributes/AttrValue.h"

namespace pipette {

// A persisted string: stored as a string entry under Name.
class StringAttrValue : public AttrValue<std::string> {
public:
    StringAttrValue(std::string name, std::string defaultValue) : AttrValue(std::move(name), std::move(defaultValue)) {}

    void Init();
    using AttrValue::Value;
    void Value(const std::string& value);
};

} // namespace pipette
