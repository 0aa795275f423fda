#pragma once

namespace pipette {

// A closed range of ints.
struct IntRange {
    int Min = 0;
    int Max = 0;

    bool In(int v) const { return Min <= v && v <= Max; }
};

} // namespace pipette
