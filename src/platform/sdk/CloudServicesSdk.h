#pragma once
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/CloudOperation.h"
#include "platform/sdk/CloudRemoteConfig.h"
#include "platform/sdk/CloudServicesTypes.h"

namespace plat {

class Engine;

// The simulated cloud services the game's remote ad configuration uses (one per engine:
// engine.service<CloudServicesSdk>()): a dependency check, remote config and event reports,
// behaving by the "firebase" section of the SDK profile:
//
//   "firebase": {
//     "dependencyStatus": "Available",  what the check reports (a CloudDependencyStatus name)
//     "dependencySeconds": 0.3,         how long it takes
//     "remoteConfig": {...}             see CloudRemoteConfig
//   }
//
// Events go to the analytics event log (AnalyticsService) marked "service": "firebase". Like the
// vendor's SDK, an event name must be 1 to 40 letters, digits or underscores starting with a
// letter, and must not start with "firebase_", "google_" or "ga_"; other names are refused with an
// error line and never reach the log. Remote config and events are refused (with an error line)
// until the dependency check has reported Available.
class CloudServicesSdk {
public:
    explicit CloudServicesSdk(Engine& engine);
    CloudServicesSdk(const CloudServicesSdk&) = delete;
    CloudServicesSdk& operator=(const CloudServicesSdk&) = delete;

    CloudOperation checkAndFixDependencies();
    bool isAvailable() const { return m_available; }
    CloudRemoteConfig& remoteConfig();

    void logEvent(const std::string& name);
    // For --dump-state: the dependency check and the remote config.
    nlohmann::json dumpState();
    // Why the vendor would refuse the name; empty when it is accepted.
    static std::string eventNameProblem(const std::string& name);

private:
    void loadProfile();

    Engine& m_engine;
    CloudRemoteConfig m_remoteConfig;
    CloudDependencyStatus m_dependencyStatus = CloudDependencyStatus::Available;
    double m_dependencySeconds = 0.3;
    bool m_profileLoaded = false;
    bool m_checked = false;
    bool m_available = false;
    // Names already refused: the game sends the same few events again and again, and one error
    // line per name says all there is to say.
    std::set<std::string> m_refusedNames;
};

} // namespace plat
