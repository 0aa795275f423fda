/*
 * Moves remote-config values through separate maps: configure fills the server's, a successful
 * fetch copies that to the fetched map, and activate makes the fetched map the active one, which
 * value reads ahead of the defaults. fetch answers a pending operation at once, and its outcome is
 * settled when the operation falls due. setUsable(true) must come before setDefaults and fetch,
 * which otherwise refuse.
 */
#include "platform/sdk/CloudRemoteConfig.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"

namespace plat {

namespace {
const char* const kFetchOutcomes[] = {"success", "error", "throttled", "invalid", "canceled"};
} // namespace

CloudRemoteConfig::CloudRemoteConfig(Engine& engine) : m_engine(engine) {}

// A missing or wrongly typed member leaves its setting as it was, and negative times become 0.
void CloudRemoteConfig::configure(const nlohmann::json& section) {
    if (!section.is_object()) return;
    if (section.contains("fetchSeconds") && section["fetchSeconds"].is_number())
        m_fetchSeconds = std::max(0.0, section["fetchSeconds"].get<double>());
    if (section.contains("throttleSeconds") && section["throttleSeconds"].is_number())
        m_throttleSeconds = std::max(0.0, section["throttleSeconds"].get<double>());
    if (section.contains("fetchOutcome")) {
        const nlohmann::json& o = section["fetchOutcome"];
        std::string outcome = o.is_string() ? o.get<std::string>() : o.dump();
        if (std::find(std::begin(kFetchOutcomes), std::end(kFetchOutcomes), outcome) != std::end(kFetchOutcomes))
            m_outcome = outcome;
        else
            Log::error("[firebase] unknown fetchOutcome " + outcome + " in the SDK profile; fetches succeed");
    }
    // Keys are merged into those already held. A string is stored as it is, since dump would put
    // quotes round it; the number 5 becomes "5". Invalid UTF-8 inside a dumped value is replaced,
    // where dump would throw by default.
    if (section.contains("values") && section["values"].is_object())
        for (const auto& [key, v] : section["values"].items())
            m_server[key] = v.is_string() ? v.get<std::string>()
                                          : v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void CloudRemoteConfig::setDefaults(const std::map<std::string, std::string>& defaults) {
    if (!m_usable) {
        Log::error("[firebase] remote config defaults refused: the dependency check has not found the services available");
        return;
    }
    m_defaults = defaults;
}

CloudOperation CloudRemoteConfig::fetch(double cacheExpirationSeconds) {
    CloudOperation op(m_engine);
    if (!m_usable) {
        Log::error("[firebase] fetch refused: the dependency check has not found the services available");
        // Even a refusal finishes at the start of a frame, so the caller gets a pending operation
        // and can add continuations as usual.
        op.finishAfter(0.0, CloudOperation::State::Faulted);
        return op;
    }
    ++m_fetches;
    m_lastCacheExpiration = cacheExpirationSeconds;
    using State = CloudOperation::State;
    if (m_outcome == "success")
        op.finishAfter(m_fetchSeconds, State::Completed, [this] {
            // Runs when the fetch falls due, just before the operation finishes, so continuations
            // can already call activate. The values copied are those the server holds at that
            // moment, not at the call.
            m_fetched = m_server;
            m_hasFetched = true;
            settleFetch(CloudFetchStatus::Success, CloudFetchFailureReason::None);
        });
    else if (m_outcome == "canceled") // the fetch never got through: the info stays as it was
        op.finishAfter(m_fetchSeconds, State::Canceled);
    else if (m_outcome == "throttled")
        op.finishAfter(m_fetchSeconds, State::Faulted,
                       [this] { settleFetch(CloudFetchStatus::Failure, CloudFetchFailureReason::Throttled); });
    else
        op.finishAfter(m_fetchSeconds, State::Faulted, [this] {
            settleFetch(CloudFetchStatus::Failure,
                        m_outcome == "invalid" ? CloudFetchFailureReason::Invalid : CloudFetchFailureReason::Error);
        });
    return op;
}

void CloudRemoteConfig::settleFetch(CloudFetchStatus status, CloudFetchFailureReason reason) {
    LocalDateTime now = m_engine.time().now();
    m_info.lastFetchStatus = status;
    m_info.lastFetchFailureReason = reason;
    if (status == CloudFetchStatus::Success) m_info.fetchTime = now;
    if (reason == CloudFetchFailureReason::Throttled)
        m_info.throttledEndTime =
            LocalDateTime::fromEpochMillis(now.toEpochMillis() + static_cast<int64_t>(m_throttleSeconds * 1000.0));
}

bool CloudRemoteConfig::activate() {
    if (!m_hasFetched) return false;
    // The whole map is replaced, so a key missing from the new fetch reads its default again.
    m_active = m_fetched;
    m_hasFetched = false;
    return true;
}

nlohmann::json CloudRemoteConfig::dumpState() const {
    nlohmann::json values = nlohmann::json::object();
    // The two maps supply only the keys; value picks the text, so a key in both shows its active
    // one.
    for (const auto* source : {&m_defaults, &m_active})
        for (const auto& [key, v] : *source) values[key] = value(key);
    return {{"fetches", m_fetches}, {"lastFetchStatus", toString(m_info.lastFetchStatus)}, {"values", values}};
}

std::string CloudRemoteConfig::value(const std::string& key) const {
    // Presence decides, so an active empty string still hides the default.
    if (auto it = m_active.find(key); it != m_active.end()) return it->second;
    if (auto it = m_defaults.find(key); it != m_defaults.end()) return it->second;
    return {};
}

} // namespace plat
