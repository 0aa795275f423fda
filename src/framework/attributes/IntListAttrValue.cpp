/*
 * Holds a list of ints in memory and mirrors it to the store as one text. Save is the one place
 * that writes: Init, Add, Remove and Clear change the list first and then call it, and it notifies
 * after writing. Parse and Format convert between the list and its text.
 */
#include "framework/attributes/IntListAttrValue.h"

#include <algorithm>

#include "framework/utils/DecimalInt.h"
#include "platform/store/KeyValueStore.h"

namespace pipette {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A piece that is not a decimal 32-bit integer reads as 0.
int parsePiece(const std::string& piece) {
    int v = 0;
    return ParseDecimalInt32(piece, v) ? v : 0;
}

// all_of is true for an empty range, so an empty piece counts as blank too.
bool blankPiece(const std::string& piece) {
    return std::all_of(piece.begin(), piece.end(), isBlank);
}

} // namespace

std::vector<int> IntListAttrValue::Parse(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    // The text after the last bar is a piece as well, so the exit test comes after the push:
    // "3||x|7" splits into "3", "", "x" and "7" and gives {3, 0, 7}.
    while (true) {
        size_t bar = text.find('|', start);
        std::string piece = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!blankPiece(piece)) out.push_back(parsePiece(piece));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

std::string IntListAttrValue::Format(const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += '|';
        out += std::to_string(values[i]);
    }
    return out;
}

void IntListAttrValue::Init() {
    m_value = Parse(AttrStore().getString(Name, Default));
    Save();
}

void IntListAttrValue::Value(std::vector<int> values) {
    m_value = std::move(values);
    onChanged.Invoke(m_value);
}

void IntListAttrValue::Add(int v) {
    m_value.push_back(v);
    Save();
}

void IntListAttrValue::Remove(int v) {
    // Only one match goes: removing 4 from {4, 9, 4} leaves {9, 4}.
    auto it = std::find(m_value.begin(), m_value.end(), v);
    if (it != m_value.end()) m_value.erase(it);
    Save();
}

void IntListAttrValue::Clear() {
    m_value.clear();
    Save();
}

void IntListAttrValue::Save() {
    AttrStore().setString(Name, Format(m_value));
    onChanged.Invoke(m_value);
}

bool IntListAttrValue::Contains(int v) const { return std::find(m_value.begin(), m_value.end(), v) != m_value.end(); }

} // namespace pipette
