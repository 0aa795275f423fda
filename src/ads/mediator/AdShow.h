#pragma once
#include <cstdint>
#include <string>

namespace pipette {

class AdBase;

// One entry of an order list: which adapter to ask, and which of its ids (zero-based).
struct AdShow {
    pipette::AdBase* AdBase = nullptr; // never null in a stored list; owned by the mediator
    int32_t IdIdx = 0;                 // never negative in a stored list; may lie past the adapter's table

    // "AdMob_0": the network's name and the index, as the log lines show an entry.
    std::string ToString() const;
};

} // namespace pipette
