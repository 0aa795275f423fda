#pragma once
#include <vector>

#include "framework/attributes/AttrValue.h"

namespace pipette {

// A persisted list of ints (duplicates allowed), stored as one string entry: the decimal numbers
// joined by "|" ("3|12|-7"; the empty list is ""). Default is a text in that format.
// Add, Remove and Clear save at once; writing Value only replaces the list in memory, and the new
// list reaches the store with the next Save, Add, Remove or Clear.
class IntListAttrValue : public AttrValue<std::vector<int>, std::string> {
public:
    IntListAttrValue(std::string name, std::string defaultValue) : AttrValue(std::move(name), std::move(defaultValue)) {}

    // Reads the stored text (Default when absent), parses it and saves the normalised text back.
    void Init();
    using AttrValue::Value;
    void Value(std::vector<int> values);
    void Add(int v);
    void Remove(int v); // the first equal element; saves even when nothing matched
    void Clear();
    void Save();
    bool Contains(int v) const;

    // The list format. Parse skips empty or blank pieces and reads a piece that is not a decimal
    // 32-bit number (letters, out of range) as 0, so text written by another program still loads.
    static std::vector<int> Parse(const std::string& text);
    static std::string Format(const std::vector<int>& values);
};

} // namespace pipette
