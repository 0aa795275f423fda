/*
 * Checks the game's analytics events, adds context to them and appends them to one log shared with
 * other simulated services. The service's own events pass a validator and the initialisation
 * check, then gain session, dimensions and stamps; events from other services skip the checks and
 * gain only their service name and stamps. Initialisation must come first for the game's own
 * events, since it fixes the declared lists, opens the log and starts the remote settings
 * schedule. Due settings travel from a poll before the frame through the main-thread queue to the
 * listeners.
 */
#include "platform/sdk/AnalyticsService.h"

#include <cstdio>
#include <random>

#include "platform/base/DataFolder.h"
#include "platform/base/Log.h"
#include "platform/content/StateDump.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/AnalyticsValidator.h"
#include "platform/sdk/SdkProfile.h"

namespace plat {

AnalyticsService::AnalyticsService(Engine& engine)
    : m_engine(engine), m_timers([&engine] { return engine.time().realTime(); }) {
    // This callback and the hook below capture `this`, so the object has to stay at its address
    // for as long as the engine may call them.
    engine.service<StateDumpSections>().add("analytics", [this] { return dumpState(); });
    // Events are flushed as they are appended; this hook adds one disk sync for whatever a frame
    // has gathered.
    engine.addPhaseHook(FramePhase::Render, [this] { m_log.sync(); });
}

std::string AnalyticsService::newSessionId() {
    std::random_device rd;
    uint32_t w[4] = {rd(), rd(), rd(), rd()};
    // The mask clears the top four bits of the low half and the OR puts 4 there: 0x12345678
    // becomes 0x12344678, printed as "1234-4678".
    w[1] = (w[1] & 0xffff0fffu) | 0x00004000u; // version 4
    // The top two bits become 10, so this group starts with 8, 9, a or b: 0xffffffff becomes
    // 0xbfffffff.
    w[2] = (w[2] & 0x3fffffffu) | 0x80000000u; // variant 1
    // The text takes 36 characters and a terminator, which fits.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%04x%08x", w[0], w[1] >> 16, w[1] & 0xffffu, w[2] >> 16,
                  w[2] & 0xffffu, w[3]);
    return buf;
}

void AnalyticsService::initialize(const AnalyticsSettings& settings) {
    if (m_initialized) {
        Log::warning("[analytics] initialize called again; the first settings stay");
        return;
    }
    // Works on a copy because declare() may empty its lists. Later checks of resources and
    // dimensions read this copy, not the caller's settings.
    m_settings = settings;
    declare(m_settings.resourceCurrencies, AnalyticsValidator::resourceCurrencies);
    declare(m_settings.resourceItemTypes, AnalyticsValidator::resourceItemTypes);
    declare(m_settings.customDimensions01, AnalyticsValidator::customDimensionValues);
    declare(m_settings.customDimensions02, AnalyticsValidator::customDimensionValues);
    m_session = newSessionId();
    m_initRealTime = m_engine.time().realTime();
    // Opening the log also writes out events that other services reported earlier, so those lines
    // come before session_start. If opening fails, the log carries on in memory and initialisation
    // still completes.
    if (DataFolder* folder = m_engine.findService<DataFolder>())
        m_log.open(folder->file(AnalyticsEventLog::kFileName));
    else
        Log::info("[analytics] no data folder: the event log stays in memory");

    m_remote.configure(m_engine.service<SdkProfile>().section("analytics").value("remoteSettings", nlohmann::json()));
    if (m_remote.hasPending()) schedulePoll();
    m_initialized = true;
    // Goes straight to record(), which needs the session id set above but does not check for
    // initialisation itself.
    record({{"category", "session_start"}});
    Log::debug("[analytics] initialised, session " + m_session);
}

// A list that breaks a rule is thrown away whole, as the real service does, so the events that
// rely on it fail too and the mistake shows at once. An empty list declares nothing, as a game
// that never sets one.
void AnalyticsService::declare(std::vector<std::string>& list, std::string (*check)(const std::vector<std::string>&)) {
    if (list.empty()) return;
    std::string problem = check(list);
    if (problem.empty()) return;
    Log::error("[analytics] " + problem + ": the whole list is thrown away");
    list.clear();
}

// Polled at the start of each frame while a delivery is still to come; the engine runs no frame
// after this service is gone, so `this` stays valid.
void AnalyticsService::schedulePoll() {
    m_engine.queueBeforeFrame([this] { pollRemoteSettings(); });
}

// Elapsed time counts from initialize(): started at real time 2.0, a delivery set for 1.5 is due
// at 3.5. If one long frame passes several due times, they are posted in time order, and each
// merges and notifies listeners separately.
void AnalyticsService::pollRemoteSettings() {
    // The settings come from outside; like every outside event they reach the game through the
    // main-thread queue, at the end of this frame.
    // The microsecond of slack absorbs the rounding of real time summed from frame steps.
    for (auto& values : m_remote.takeDue(m_engine.time().realTime() - m_initRealTime + 1e-6))
        m_engine.mainQueue().post([this, values] { deliverRemoteSettings(values); });
    // Re-arms only while something is left, so polling ends once the last delivery has been taken.
    if (m_remote.hasPending()) schedulePoll();
}

void AnalyticsService::deliverRemoteSettings(const AnalyticsRemoteSettings::Values& values) {
    // Merging comes before the callbacks so that a listener reading a setting sees the new value.
    m_remote.deliver(values);
    Log::debug("[analytics] remote settings updated (" + std::to_string(values.size()) + " value(s))");
    auto listeners = m_listeners; // a listener may add or remove listeners
    // Because the loop runs over a copy, a listener removed during this round is still called in
    // it, and one added now waits for the next delivery.
    for (auto& [id, fn] : listeners) fn();
}

int AnalyticsService::addRemoteSettingsListener(std::function<void()> listener) {
    // Ids count up from 1 and are not reused, so removing with an old id cannot hit a newer
    // listener.
    int id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void AnalyticsService::removeRemoteSettingsListener(int id) {
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
        if (it->first == id) {
            // Erasing invalidates the iterator, so the loop must end here. An unknown id falls
            // through without effect.
            m_listeners.erase(it);
            return;
        }
}

// The callers run the validator while building the argument, so `problem` is computed even before
// initialisation. The missing initialisation is then reported first, whatever the validator found.
bool AnalyticsService::accept(const char* category, const std::string& problem) {
    if (!m_initialized) {
        Log::warning(std::string("[analytics] ") + category + " event dropped: the service is not initialised");
        return false;
    }
    if (!problem.empty()) {
        Log::warning(std::string("[analytics] ") + category + " event dropped: " + problem);
        return false;
    }
    return true;
}

// Takes the event by value and completes its own copy. Unset dimensions are left out, but the
// "dimensions" object is present even when empty. The values are those of this moment; changing a
// dimension later does not touch events already logged.
void AnalyticsService::record(nlohmann::json event) {
    nlohmann::json dims = nlohmann::json::object();
    if (!m_dimension01.empty()) dims["custom01"] = m_dimension01;
    if (!m_dimension02.empty()) dims["custom02"] = m_dimension02;
    event["service"] = "gameanalytics";
    event["session"] = m_session;
    event["dimensions"] = std::move(dims);
    stamp(event);
    m_log.append(event);
}

// Works before initialize() too: the log holds the event in memory until a file is opened.
void AnalyticsService::recordFrom(const std::string& service, nlohmann::json event) {
    event["service"] = service;
    stamp(event);
    m_log.append(event);
}

void AnalyticsService::stamp(nlohmann::json& event) {
    event["ts"] = m_engine.time().now().toEpochMillis();
    event["realTime"] = m_engine.time().realTime();
    // One counter serves both recording paths, so it gives the order across services. Dropped
    // events do not use up a number. It starts again at 1 with a new service object, so in a file
    // spanning several runs it orders events only within a run.
    event["seq"] = ++m_sequence;
}

void AnalyticsService::addDesignEvent(const std::string& eventId) {
    if (!accept("design", AnalyticsValidator::designEvent(eventId))) return;
    record({{"category", "design"}, {"eventId", eventId}});
}

void AnalyticsService::addProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression01,
                                           const std::string& progression02, const std::string& progression03) {
    if (!accept("progression",
                AnalyticsValidator::progressionEvent(status, progression01, progression02, progression03)))
        return;
    // Empty parts are omitted rather than stored: "world1", "stage2", "" is logged as ["world1",
    // "stage2"].
    nlohmann::json parts = nlohmann::json::array({progression01});
    if (!progression02.empty()) parts.push_back(progression02);
    if (!progression03.empty()) parts.push_back(progression03);
    record({{"category", "progression"}, {"status", toString(status)}, {"progression", parts}});
}

void AnalyticsService::addResourceEvent(AnalyticsResourceFlow flow, const std::string& currency, float amount,
                                        const std::string& itemType, const std::string& itemId) {
    // Checked against the stored settings, whose currency and item type lists may have been
    // emptied at initialisation.
    if (!accept("resource", AnalyticsValidator::resourceEvent(m_settings, flow, currency, amount, itemType, itemId)))
        return;
    record({{"category", "resource"},
            {"flow", toString(flow)},
            {"currency", currency},
            {"amount", amount},
            {"itemType", itemType},
            {"itemId", itemId}});
}

void AnalyticsService::addAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                                  const std::string& placement) {
    if (!accept("ad", AnalyticsValidator::adEvent(action, type, sdkName, placement))) return;
    record({{"category", "ad"},
            {"action", toString(action)},
            {"adType", toString(type)},
            {"sdkName", sdkName},
            {"placement", placement}});
}

// The type of the fifth argument picks the overload: a duration is logged as "durationMs", an
// error as "noAdReason". The validator sees only the four shared arguments.
void AnalyticsService::addAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                                  const std::string& placement, int64_t durationMs) {
    if (!accept("ad", AnalyticsValidator::adEvent(action, type, sdkName, placement))) return;
    record({{"category", "ad"},
            {"action", toString(action)},
            {"adType", toString(type)},
            {"sdkName", sdkName},
            {"placement", placement},
            {"durationMs", durationMs}});
}

void AnalyticsService::addAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                                  const std::string& placement, AnalyticsAdError noAdReason) {
    if (!accept("ad", AnalyticsValidator::adEvent(action, type, sdkName, placement))) return;
    record({{"category", "ad"},
            {"action", toString(action)},
            {"adType", toString(type)},
            {"sdkName", sdkName},
            {"placement", placement},
            {"noAdReason", toString(noAdReason)}});
}

// `slot` and `allowed` refer to this service's own members, which lets both dimensions share the
// checks. A refused value leaves the slot as it was, so later events keep carrying the previous
// dimension.
void AnalyticsService::setDimension(std::string& slot, const std::vector<std::string>& allowed, const char* name,
                                    const std::string& value) {
    if (!m_initialized) {
        Log::warning(std::string("[analytics] ") + name + " not set: the service is not initialised");
        return;
    }
    std::string problem = AnalyticsValidator::customDimension(allowed, value);
    if (!problem.empty()) {
        Log::warning(std::string("[analytics] ") + name + " not set: " + problem);
        return;
    }
    slot = value;
}

void AnalyticsService::setCustomDimension01(const std::string& value) {
    setDimension(m_dimension01, m_settings.customDimensions01, "custom dimension 01", value);
}

void AnalyticsService::setCustomDimension02(const std::string& value) {
    setDimension(m_dimension02, m_settings.customDimensions02, "custom dimension 02", value);
}

// Reads the events back from the log file if one is open, so the cost grows with the file, earlier
// runs included. After closeEventLog() has closed a file, the dump shows an empty file name and
// only the events reported since.
nlohmann::json AnalyticsService::dumpState() const {
    nlohmann::json remote = nlohmann::json::object();
    for (const auto& [k, v] : m_remote.values()) remote[k] = v;
    return {{"initialized", m_initialized},
            {"session", m_session},
            {"file", m_log.file()},
            {"customDimension01", m_dimension01},
            {"customDimension02", m_dimension02},
            {"remoteSettingsReady", m_remote.ready()},
            {"remoteSettings", remote},
            {"events", m_log.events()}};
}

} // namespace plat
