#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/wrapper/GAWrapper.h"
#include "platform/sdk/AnalyticsService.h"
#include "support/SdkTestEngine.h"

namespace pipette::test {

// A headless engine with a started GAWrapper on an object of its own, as the first scene has it.
class GAWrapperTestEngine : public SdkTestEngine {
public:
    explicit GAWrapperTestEngine(nlohmann::json profile = nlohmann::json::object())
        : SdkTestEngine(std::move(profile)) {}

    GAWrapper* start();
    plat::AnalyticsService& service() { return engine.service<plat::AnalyticsService>(); }
    // Every event recorded so far except the session start, oldest first.
    std::vector<nlohmann::json> gameEvents();
};

// A profile whose remote settings arrive with the first frame.
inline nlohmann::json remoteValues(nlohmann::json values) {
    return {{"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}, {"values", values}}}}}};
}

// Whether a first launch whose A/B draw is seeded with millisecond `ms` joins group A.
bool drawsGroupA(int ms);

} // namespace pipette::test
