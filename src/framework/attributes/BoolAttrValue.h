#pragma once
#include "framework/attributes/AttrValue.h"

namespace pipette {

// A persisted bool: stored as the int 1 or 0 under Name; any non-zero int another writer left
// there reads as true (and is stored back as 1 by Init).
class BoolAttrValue : public AttrValue<bool> {
public:
    BoolAttrValue(std::string name, bool defaultValue) : AttrValue(std::move(name), defaultValue) {}

    void Init();
    using AttrValue::Value;
    void Value(bool value);
};

} // namespace pipette
