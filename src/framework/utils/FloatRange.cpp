/*
 * Reads a range from text; without a separating dash the one number becomes both ends.
 */
#include "framework/utils/FloatRange.h"

#include <cstdlib>

namespace pipette {
namespace {
float number(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    return end == begin ? 0.0f : v;
}
} // namespace

FloatRange FloatRange::Parse(const std::string& s) {
    // The search skips a leading minus: "-1-1" splits at index 2 into "-1" and "1".
    size_t dash = s.find('-', s.empty() || s[0] != '-' ? 0 : 1);
    FloatRange r;
    if (dash == std::string::npos) {
        r.Min = r.Max = number(s);
        return r;
    }
    r.Min = number(s.substr(0, dash));
    r.Max = number(s.substr(dash + 1));
    return r;
}

} // namespace pipette
