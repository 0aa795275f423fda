#pragma once
#include <string>

namespace pipette {

// A closed range of floats.
struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;

    float Midlle() const { return (Min + Max) * 0.5f; }
    float Distance() const { return Max - Min; }
    float Percent(float x) const { return (x - Min) / (Max - Min); }
    // "min-max", e.g. "0.5-2"; a leading minus belongs to Min ("-1-1" is -1 to 1). A side that
    // does not read as a number is 0.
    static FloatRange Parse(const std::string& s);
};

} // namespace pipette
