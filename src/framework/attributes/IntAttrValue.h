#pragma once
#include "framework/attributes/AttrValue.h"

namespace pipette {

// A persisted int: stored as an int entry under Name.
class IntAttrValue : public AttrValue<int> {
public:
    IntAttrValue(std::string name, int defaultValue) : AttrValue(std::move(name), defaultValue) {}

    // Reads the stored int (Default when absent or not an int) and writes it back through Value.
    void Init();
    using AttrValue::Value;
    // Stores at once and notifies, even when the value is unchanged.
    void Value(int value);
};

} // namespace pipette
