#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class Engine;

// The phone's vibration motor, simulated: every request is logged and kept with the time the
// motor would run. Patterns follow the platform's pattern vibration: alternating off and on
// durations in milliseconds, starting with an off time; repeat -1 plays the pattern once,
// repeat i >= 0 would loop from index i until cancelled (kept as one pass here).
class DeviceVibration {
public:
    static constexpr int64_t kDefaultMilliseconds = 400;

    explicit DeviceVibration(Engine& engine);

    struct Record {
        std::vector<int64_t> pattern; // empty: the default one-shot vibration
        int repeat = -1;
        int64_t onMilliseconds = 0;
        double gameTime = 0.0;
    };

    void vibrateDefault();
    void vibratePattern(const std::vector<int64_t>& pattern, int repeat);

    int count() const { return static_cast<int>(m_records.size()); }
    int64_t totalOnMilliseconds() const;
    const std::vector<Record>& records() const { return m_records; }
    void clear() { m_records.clear(); }

private:
    Engine& m_engine;
    std::vector<Record> m_records;
};

} // namespace plat
