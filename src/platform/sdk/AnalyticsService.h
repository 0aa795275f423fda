#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/AnalyticsEventLog.h"
#include "platform/sdk/AnalyticsRemoteSettings.h"
#include "platform/sdk/AnalyticsTimers.h"
#include "platform/sdk/AnalyticsTypes.h"

namespace plat {

class Engine;

// The simulated analytics service (one per engine: engine.service<AnalyticsService>()).
//
// - Events (design, progression, resource, ad), marked "service": "gameanalytics", are checked as the real service checks them
//   (AnalyticsValidator); an invalid event, or any event before initialize(), is dropped with a
//   warning. So are the declared lists, at initialize(): a list that breaks a rule is dropped
//   whole with an error. Accepted events go to the event log with a wall-clock timestamp, the real time since
//   start, the session id and the custom dimensions of that moment.
// - The event log is a file in the data folder when the engine has one (a DataFolder service
//   exists at initialize()), otherwise it is kept in memory.
// - Remote settings follow the "analytics" section of the SDK profile. Frame by frame:
//     initialize() at real time t0      not ready; reads answer their fallbacks
//     first frame with real >= t0 + d   (checked as the frame begins) the delivery is posted to
//                                       the main-thread queue
//     end of that frame                 ready; values merged; every listener hears it
//   Later updates arrive the same way.
// - Timers run on the engine's real time. They do not stop by themselves when the application
//   pauses: the game pauses and resumes the ones it cares about.
class AnalyticsService {
public:
    explicit AnalyticsService(Engine& engine);
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    void initialize(const AnalyticsSettings& settings);
    bool isInitialized() const { return m_initialized; }
    const std::string& sessionId() const { return m_session; }

    // Events.
    void addDesignEvent(const std::string& eventId);
    void addProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression01,
                             const std::string& progression02 = "", const std::string& progression03 = "");
    void addResourceEvent(AnalyticsResourceFlow flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId);
    void addAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                    const std::string& placement);
    void addAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                    const std::string& placement, int64_t durationMs);
    void addAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                    const std::string& placement, AnalyticsAdError noAdReason);

    // Timers, in milliseconds of real time.
    void startTimer(const std::string& key) { m_timers.start(key); }
    void pauseTimer(const std::string& key) { m_timers.pause(key); }
    void resumeTimer(const std::string& key) { m_timers.resume(key); }
    int64_t stopTimer(const std::string& key) { return m_timers.stop(key); }
    const AnalyticsTimers& timers() const { return m_timers; }

    // Remote settings.
    bool isRemoteSettingsReady() const { return m_remote.ready(); }
    // The delivered value, or `fallback` for a key that was not delivered (or before they are ready).
    std::string remoteSettingValue(const std::string& key, const std::string& fallback) const {
        return m_remote.value(key, fallback);
    }
    int addRemoteSettingsListener(std::function<void()> listener); // an id for removal
    void removeRemoteSettingsListener(int id);

    // Custom dimensions: only values declared at initialisation; an empty value clears.
    void setCustomDimension01(const std::string& value);
    void setCustomDimension02(const std::string& value);
    const std::string& customDimension01() const { return m_dimension01; }
    const std::string& customDimension02() const { return m_dimension02; }

    // Another simulated service's event for the same log (the game's outside analytics share one
    // record), marked with that service; it carries no session or dimensions of this service.
    void recordFrom(const std::string& service, nlohmann::json event);

    // Every recorded event, oldest first (from the file when there is one, earlier runs included).
    nlohmann::json events() const { return m_log.events(); }
    // For --dump-state: the session, the dimensions, the remote settings and the event log.
    nlohmann::json dumpState() const;
    const AnalyticsEventLog& eventLog() const { return m_log; }
    // The end of a run: the file is complete and closed; anything reported later stays in memory.
    void closeEventLog() { m_log.close(); }

private:
    static void declare(std::vector<std::string>& list, std::string (*check)(const std::vector<std::string>&));
    bool accept(const char* category, const std::string& problem);
    void record(nlohmann::json event);
    void stamp(nlohmann::json& event);
    void setDimension(std::string& slot, const std::vector<std::string>& allowed, const char* name,
                      const std::string& value);
    void schedulePoll();
    void pollRemoteSettings();
    void deliverRemoteSettings(const AnalyticsRemoteSettings::Values& values);
    static std::string newSessionId();

    Engine& m_engine;
    AnalyticsSettings m_settings;
    AnalyticsEventLog m_log;
    AnalyticsTimers m_timers;
    AnalyticsRemoteSettings m_remote;
    std::vector<std::pair<int, std::function<void()>>> m_listeners;
    int m_nextListener = 1;
    std::string m_session;
    std::string m_dimension01, m_dimension02;
    double m_initRealTime = 0.0;
    int64_t m_sequence = 0;
    bool m_initialized = false;
};

} // namespace plat
