/*
 * Keeps named stopwatches in a map, where a timer's total is the time banked by its finished runs
 * plus, while it runs, the clock reading minus the start of the current run.
 */
#include "platform/sdk/AnalyticsTimers.h"

#include <cmath>

#include "platform/base/Log.h"

namespace plat {

void AnalyticsTimers::start(const std::string& key) { m_timers[key] = Timer{0.0, m_now(), false}; }

void AnalyticsTimers::pause(const std::string& key) {
    auto it = m_timers.find(key);
    if (it == m_timers.end()) {
        Log::warning("[analytics] pauseTimer: no timer named \"" + key + "\"");
        return;
    }
    Timer& t = it->second;
    // A second pause would otherwise add the time since the same run start again.
    if (t.paused) return;
    t.measured += m_now() - t.runningSince;
    t.paused = true;
}

void AnalyticsTimers::resume(const std::string& key) {
    auto it = m_timers.find(key);
    if (it == m_timers.end()) {
        Log::warning("[analytics] resumeTimer: no timer named \"" + key + "\"");
        return;
    }
    Timer& t = it->second;
    // Resuming a running timer would move its run start forward and lose the time since then.
    if (!t.paused) return;
    t.runningSince = m_now();
    t.paused = false;
}

int64_t AnalyticsTimers::stop(const std::string& key) {
    auto it = m_timers.find(key);
    if (it == m_timers.end()) {
        Log::warning("[analytics] stopTimer: no timer named \"" + key + "\"");
        return 0;
    }
    // Read before the erase destroys the timer. Started at 10.0, paused at 12.5, resumed at 20.0
    // and stopped at 21.0, it answers 2.5 + 1.0 seconds as 3500.
    int64_t ms = static_cast<int64_t>(std::llround(secondsOf(it->second) * 1000.0));
    m_timers.erase(it);
    return ms;
}

bool AnalyticsTimers::isPaused(const std::string& key) const {
    auto it = m_timers.find(key);
    return it != m_timers.end() && it->second.paused;
}

int64_t AnalyticsTimers::elapsedMs(const std::string& key) const {
    auto it = m_timers.find(key);
    return it == m_timers.end() ? 0 : static_cast<int64_t>(std::llround(secondsOf(it->second) * 1000.0));
}

double AnalyticsTimers::secondsOf(const Timer& t) const {
    return t.measured + (t.paused ? 0.0 : m_now() - t.runningSince);
}

} // namespace plat
