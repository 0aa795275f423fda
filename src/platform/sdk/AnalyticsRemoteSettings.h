#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plat {

// The remote settings the analytics service delivers to the device, as the profile scripts them:
//
//   "remoteSettings": {
//     "readyAfterSeconds": 1.5,               // first delivery, real seconds after initialise;
//                                             // negative or null: the device never gets them
//     "values": {"show_ad": "1", ...},        // strings; numbers and bools are taken as their text
//     "updates": [{"afterSeconds": 60, "values": {"in_interval": "40"}}]  // later deliveries, merged
//   }
//
// Values are strings, as the service sends them; the game parses what it needs.
class AnalyticsRemoteSettings {
public:
    using Values = std::map<std::string, std::string>;
    static constexpr double kDefaultReadyAfterSeconds = 1.0;

    void configure(const nlohmann::json& remoteSettings);
    // Deliveries due `elapsedSeconds` after initialise, each handed out once, in time order.
    std::vector<Values> takeDue(double elapsedSeconds);
    bool hasPending() const { return m_next < m_deliveries.size(); }

    void deliver(const Values& values); // merges and makes the settings ready
    bool ready() const { return m_ready; }
    std::string value(const std::string& key, const std::string& fallback) const;
    const Values& values() const { return m_values; }

private:
    struct Delivery {
        double afterSeconds;
        Values values;
    };
    static Values parseValues(const nlohmann::json& values);
    std::vector<Delivery> m_deliveries;
    size_t m_next = 0;
    Values m_values;
    bool m_ready = false;
};

} // namespace plat
