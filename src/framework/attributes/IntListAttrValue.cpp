#include "framework/attributes/IntListAttrValue.h"

#include <algorithm>
#include <cstdint>

#include "platform/store/KeyValueStore.h"

namespace pipette {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A piece is a decimal integer with optional surrounding blanks and one leading sign.
int parsePiece(const std::string& piece) {
    size_t b = 0, e = piece.size();
    while (b < e && isBlank(piece[b])) ++b;
    while (e > b && isBlank(piece[e - 1])) --e;
    bool negative = false;
    if (b < e && (piece[b] == '+' || piece[b] == '-')) negative = piece[b++] == '-';
    if (b == e) return 0;
    int64_t v = 0;
    for (size_t i = b; i < e; ++i) {
        char c = piece[i];
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
        if (v > int64_t(INT32_MAX) + 1) return 0; // out of range whatever follows
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return 0;
    return static_cast<int>(v);
}

bool blankPiece(const std::string& piece) {
    return std::all_of(piece.begin(), piece.end(), isBlank);
}

} // namespace

std::vector<int> IntListAttrValue::Parse(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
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
