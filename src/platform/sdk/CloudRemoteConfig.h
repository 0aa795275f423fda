#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/Clock.h"
#include "platform/sdk/CloudOperation.h"
#include "platform/sdk/CloudServicesTypes.h"

namespace plat {

class Engine;

// What the last fetch left behind, as the vendor's SDK reports it.
struct CloudFetchInfo {
    CloudFetchStatus lastFetchStatus = CloudFetchStatus::Pending; // no fetch has finished yet
    CloudFetchFailureReason lastFetchFailureReason = CloudFetchFailureReason::None;
    LocalDateTime fetchTime;        // of the last successful fetch
    LocalDateTime throttledEndTime; // after a throttled fetch
};

// The remote-config part of the simulated cloud services, behaving by the "remoteConfig" member
// of the "firebase" profile section:
//
//   "remoteConfig": {
//     "fetchSeconds": 1.0,          a fetch finishes this long after it was asked for
//     "fetchOutcome": "success",    or "error", "throttled", "invalid" (failures), "canceled"
//     "throttleSeconds": 3600,      how long a throttled fetch keeps the server closed
//     "values": {"key": "text"}     what the server holds; a JSON value that is not a string is
//   }                               served as its JSON text (a document written inline)
//
// Reads answer the activated fetched value of a key, else its default, else "". Fetched values
// take effect only at activate(). It is usable once the dependency check found the services
// available; before that, defaults and fetches are refused with an error line.
class CloudRemoteConfig {
public:
    explicit CloudRemoteConfig(Engine& engine);
    CloudRemoteConfig(const CloudRemoteConfig&) = delete;
    CloudRemoteConfig& operator=(const CloudRemoteConfig&) = delete;

    void configure(const nlohmann::json& section);
    void setUsable(bool usable) { m_usable = usable; }

    void setDefaults(const std::map<std::string, std::string>& defaults);
    CloudOperation fetch(double cacheExpirationSeconds);
    // Makes the last fetched values the ones reads answer; false when nothing new was fetched.
    bool activate();
    std::string value(const std::string& key) const;
    const CloudFetchInfo& info() const { return m_info; }

    int fetchCount() const { return m_fetches; }
    // For --dump-state: the fetches, the last outcome and what each known key reads now.
    nlohmann::json dumpState() const;
    double lastCacheExpiration() const { return m_lastCacheExpiration; }

private:
    void settleFetch(CloudFetchStatus status, CloudFetchFailureReason reason);

    Engine& m_engine;
    std::map<std::string, std::string> m_server, m_fetched, m_active, m_defaults;
    CloudFetchInfo m_info;
    double m_fetchSeconds = 1.0;
    double m_throttleSeconds = 3600.0;
    std::string m_outcome = "success";
    double m_lastCacheExpiration = -1.0;
    int m_fetches = 0;
    bool m_hasFetched = false;
    bool m_usable = false;
};

} // namespace plat
