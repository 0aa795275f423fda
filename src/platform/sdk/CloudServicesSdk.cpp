/*
 * Simulates a cloud service whose readiness check opens the way for event logging and the remote
 * config. The profile section is read lazily, by the first check or the first access to the remote
 * config, and fixes the status and delay of the check. When the check's operation finishes, one
 * callback records the result and passes it to the remote config; until then logEvent refuses
 * every name. Accepted events go on to AnalyticsService.
 */
#include "platform/sdk/CloudServicesSdk.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/content/StateDump.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/SdkProfile.h"

namespace plat {

namespace {
constexpr size_t kMaxEventName = 40;
const char* const kReservedEventPrefixes[] = {"firebase_", "google_", "ga_"};
} // namespace

CloudServicesSdk::CloudServicesSdk(Engine& engine) : m_engine(engine), m_remoteConfig(engine) {
    // The callback holds a bare this, so it may run only while this object is alive.
    engine.service<StateDumpSections>().add("firebase", [this] { return dumpState(); });
}

nlohmann::json CloudServicesSdk::dumpState() {
    // The status stays null until a check has finished, which tells "not checked yet" apart from a
    // reported status.
    return {{"dependencyStatus", m_checked ? nlohmann::json(toString(m_dependencyStatus)) : nlohmann::json()},
            {"available", m_available},
            {"remoteConfig", remoteConfig().dumpState()}};
}

void CloudServicesSdk::loadProfile() {
    if (m_profileLoaded) return;
    m_profileLoaded = true;
    nlohmann::json p = m_engine.service<SdkProfile>().section("firebase");
    if (p.contains("dependencyStatus")) {
        const nlohmann::json& s = p["dependencyStatus"];
        // A failed parse leaves m_dependencyStatus untouched, so its initial Available stays in
        // force.
        if (!s.is_string() || !parseCloudDependencyStatus(s.get<std::string>(), m_dependencyStatus))
            Log::error("[firebase] unknown dependencyStatus " + s.dump() + " in the SDK profile; Available is used");
    }
    // Negative delays are clamped: -2 becomes 0.0.
    if (p.contains("dependencySeconds") && p["dependencySeconds"].is_number())
        m_dependencySeconds = std::max(0.0, p["dependencySeconds"].get<double>());
    m_remoteConfig.configure(p.value("remoteConfig", nlohmann::json::object()));
}

CloudRemoteConfig& CloudServicesSdk::remoteConfig() {
    loadProfile();
    return m_remoteConfig;
}

CloudOperation CloudServicesSdk::checkAndFixDependencies() {
    loadProfile();
    CloudOperation op(m_engine);
    // Copied so that the callback and the operation's result carry the same status.
    CloudDependencyStatus status = m_dependencyStatus;
    op.finishAfter(
        m_dependencySeconds, CloudOperation::State::Completed,
        [this, status] {
            m_checked = true;
            m_available = status == CloudDependencyStatus::Available;
            m_remoteConfig.setUsable(m_available);
        },
        status);
    return op;
}

std::string CloudServicesSdk::eventNameProblem(const std::string& name) {
    if (name.empty() || name.size() > kMaxEventName)
        return "the name must be 1 to " + std::to_string(kMaxEventName) + " characters long";
    // The cast matters because passing a negative char to isalpha is undefined behaviour.
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) return "the name must start with a letter";
    bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    if (!plain) return "the name may hold only letters, digits and underscores";
    // rfind from position 0 matches only at the start: "ga_x" is refused, while "my_ga_x" passes.
    for (const char* prefix : kReservedEventPrefixes)
        if (name.rfind(prefix, 0) == 0) return std::string("the prefix \"") + prefix + "\" is reserved";
    return {};
}

void CloudServicesSdk::logEvent(const std::string& name) {
    if (!m_available) {
        Log::error("[firebase] event \"" + name + "\" refused: the dependency check has not found the services available");
        return;
    }
    std::string problem = eventNameProblem(name);
    if (!problem.empty()) {
        // insert reports true only for a name not yet in the set, so repeats are dropped silently.
        if (m_refusedNames.insert(name).second)
            Log::error("[firebase] event \"" + name + "\" refused: " + problem + " (logged once per name)");
        return;
    }
    m_engine.service<AnalyticsService>().recordFrom("firebase", {{"category", "event"}, {"name", name}});
}

} // namespace plat
