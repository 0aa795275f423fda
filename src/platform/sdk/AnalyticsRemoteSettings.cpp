/*
 * Turns the scripted remote settings into a time-sorted list of deliveries and holds the values
 * delivered so far. Taking due deliveries only moves a cursor through that list; a value becomes
 * readable once the caller passes the taken set to deliver(). That split lets the caller choose
 * the moment at which the game sees a change.
 */
#include "platform/sdk/AnalyticsRemoteSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"

namespace plat {

AnalyticsRemoteSettings::Values AnalyticsRemoteSettings::parseValues(const nlohmann::json& values) {
    Values out;
    if (values.is_null()) return out;
    if (!values.is_object()) {
        Log::error("[analytics] profile: remote settings \"values\" must be an object");
        return out;
    }
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Strings are copied directly because dump() would put quotes around them: "1" would
        // become "\"1\"".
        if (it->is_string())
            out[it.key()] = it->get<std::string>();
        else if (it->is_null())
            Log::warning("[analytics] profile: remote setting \"" + it.key() + "\" is null and is left out");
        else
            out[it.key()] = it->dump(); // 5 -> "5", true -> "true": what a text field would carry
    }
    return out;
}

void AnalyticsRemoteSettings::configure(const nlohmann::json& remoteSettings) {
    // Only the schedule is reset; values already delivered and the ready flag stay.
    m_deliveries.clear();
    m_next = 0;
    const nlohmann::json& rs = remoteSettings.is_object() ? remoteSettings : nlohmann::json::object();
    double readyAfter = kDefaultReadyAfterSeconds;
    auto after = rs.find("readyAfterSeconds");
    // A present but non-numeric entry, null included, counts as -1 and drops the first delivery.
    // The updates below are still scheduled.
    if (after != rs.end()) readyAfter = after->is_number() ? after->get<double>() : -1.0;
    if (readyAfter >= 0.0) m_deliveries.push_back({readyAfter, parseValues(rs.value("values", nlohmann::json()))});

    auto updates = rs.find("updates");
    if (updates != rs.end() && updates->is_array()) {
        for (const auto& u : *updates) {
            if (!u.is_object() || !u.contains("afterSeconds") || !u["afterSeconds"].is_number()) {
                Log::error("[analytics] profile: a remote settings update needs a numeric \"afterSeconds\"");
                continue;
            }
            m_deliveries.push_back({u["afterSeconds"].get<double>(), parseValues(u.value("values", nlohmann::json()))});
        }
    }
    // Stability keeps profile order for equal times, so of two deliveries at 60 seconds the later
    // entry merges last and wins.
    std::stable_sort(m_deliveries.begin(), m_deliveries.end(),
                     [](const Delivery& a, const Delivery& b) { return a.afterSeconds < b.afterSeconds; });
}

std::vector<AnalyticsRemoteSettings::Values> AnalyticsRemoteSettings::takeDue(double elapsedSeconds) {
    std::vector<Values> due;
    // With deliveries at 1 and 60, a call at 61 returns both, and the next call returns none.
    while (m_next < m_deliveries.size() && m_deliveries[m_next].afterSeconds <= elapsedSeconds)
        due.push_back(m_deliveries[m_next++].values);
    return due;
}

void AnalyticsRemoteSettings::deliver(const Values& values) {
    // Keys absent from this delivery keep their earlier values. An empty delivery still makes the
    // settings ready.
    for (const auto& [k, v] : values) m_values[k] = v;
    m_ready = true;
}

std::string AnalyticsRemoteSettings::value(const std::string& key, const std::string& fallback) const {
    if (!m_ready) return fallback;
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

} // namespace plat
