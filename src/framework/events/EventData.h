#pragma once
#include <string>

namespace pipette {

// Payload records for event arguments.
struct EventData {
    virtual ~EventData() = default;
};

struct RechargeEventData : EventData {
    std::string identifier;
};

} // namespace pipette
