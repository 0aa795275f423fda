/*
 * Parses strictly: trims white space, takes one sign, then accepts digits only. `out` is written
 * only on success, so a caller's default survives a failure.
 */
#include "framework/utils/DecimalInt.h"

#include <cctype>
#include <climits>

namespace pipette {

bool ParseDecimalInt32(const std::string& text, int& out) {
    size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) return false;
    long long value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
        // Checking at each digit keeps a long text from overflowing value. 2147483648 still passes
        // here, because with a minus sign it is INT_MIN; without one the final check rejects it.
        if (value > static_cast<long long>(INT_MAX) + 1) return false; // out of range whatever follows
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace pipette
