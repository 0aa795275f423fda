#pragma once
#include <string>
#include <vector>

#include "analytics/wrapper/GAWrapper.h"
#include "platform/sdk/AnalyticsService.h"
#include "support/SdkTestEngine.h"

namespace pipette::test {

// A headless engine with a started GAWrapper on an object of its own, as the first scene has it.
class GAWrapperTestEngine : public plat::test::SdkTestEngine {
public:
    explicit GAWrapperTestEngine(nlohmann::json profile = nlohmann::json::object())
        : SdkTestEngine(std::move(profile)) {}

    GAWrapper* start() {
        return engine.createObject("GAWrapper")->addComponent<GAWrapper>();
    }
    plat::AnalyticsService& service() { return engine.service<plat::AnalyticsService>(); }
    // Every event recorded so far except the session start, oldest first.
    std::vector<nlohmann::json> gameEvents() {
        std::vector<nlohmann::json> out;
        for (const auto& e : service().events())
            if (e["category"] != "session_start") out.push_back(e);
        return out;
    }
};

// A profile whose remote settings arrive with the first frame.
inline nlohmann::json remoteValues(nlohmann::json values) {
    return {{"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}, {"values", values}}}}}};
}

} // namespace pipette::test
