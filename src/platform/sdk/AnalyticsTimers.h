#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace plat {

// The analytics service's named stopwatches, on real time. Pausing keeps what was measured and
// stops the count until resumed; stopping answers the whole measured time in milliseconds and
// forgets the timer. Starting a running name starts it over.
class AnalyticsTimers {
public:
    explicit AnalyticsTimers(std::function<double()> realSeconds) : m_now(std::move(realSeconds)) {}

    void start(const std::string& key);
    void pause(const std::string& key);
    void resume(const std::string& key);
    int64_t stop(const std::string& key); // 0 (and a warning) for a name that is not running
    bool has(const std::string& key) const { return m_timers.count(key) > 0; }
    bool isPaused(const std::string& key) const;
    int64_t elapsedMs(const std::string& key) const; // so far, without stopping

private:
    struct Timer {
        double measured = 0.0; // seconds counted before the current run
        double runningSince = 0.0;
        bool paused = false;
    };
    double secondsOf(const Timer& t) const;
    std::function<double()> m_now;
    std::map<std::string, Timer> m_timers;
};

} // namespace plat
