#pragma once
#include <nlohmann/json.hpp>

#include "platform/sdk/SdkProfile.h"
#include "support/TestEngine.h"

namespace pipette::test {

// An engine stepping 1/60 s of manual real time per frame, with the simulated SDKs following
// the given profile (an empty object: every service's built-in behaviour).
struct SdkTestEngine : TestEngine {
    explicit SdkTestEngine(nlohmann::json profile = nlohmann::json::object()) {
        engine.service<plat::SdkProfile>().set(std::move(profile));
    }
    // Runs frames until `seconds` of real time have passed.
    void runSeconds(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

} // namespace pipette::test
