#pragma once
#include <cmath>
#include <functional>

#include "framework/utils/FloatRange.h"

namespace pipette {

// Equality and hash for FloatRange keys that only look at where a range starts: two ranges are
// equal when their Min values differ by less than 0.0001.
struct FloatRangeCompare {
    bool operator()(const FloatRange& a, const FloatRange& b) const { return std::fabs(a.Min - b.Min) < 0.0001f; }
    size_t operator()(const FloatRange& r) const { return std::hash<float>()(r.Min); }
};

} // namespace pipette
