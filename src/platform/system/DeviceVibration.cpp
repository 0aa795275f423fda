/*
 * Turns vibration requests into records stamped with the engine's game time. A pattern is checked
 * in full before it is stored, so a rejected one leaves the records and their total unchanged.
 */
#include "platform/system/DeviceVibration.h"

#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"

namespace plat {

DeviceVibration::DeviceVibration(Engine& engine) : m_engine(engine) {}

void DeviceVibration::vibrateDefault() {
    m_records.push_back({{}, -1, kDefaultMilliseconds, m_engine.time().time()});
    Log::debug("vibrate: default " + std::to_string(kDefaultMilliseconds) + " ms");
}

void DeviceVibration::vibratePattern(const std::vector<int64_t>& pattern, int repeat) {
    // The cast keeps the comparison signed. Against a size_t, a repeat of -1 would become a huge
    // number and be rejected.
    if (repeat >= static_cast<int>(pattern.size())) {
        // The platform throws for a repeat index past the pattern; the request is dropped.
        Log::error("vibrate: repeat index " + std::to_string(repeat) + " is outside the pattern");
        return;
    }
    Record r{pattern, repeat, 0, m_engine.time().time()};
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] < 0) {
            Log::error("vibrate: negative duration in the pattern");
            return;
        }
        // Odd indexes are the on times: {0, 100, 50, 200} adds 100 + 200 = 300, whatever repeat
        // says.
        if (i % 2 == 1) r.onMilliseconds += pattern[i];
        text += (i ? ", " : "") + std::to_string(pattern[i]);
    }
    m_records.push_back(r);
    Log::debug("vibrate: pattern [" + text + "] repeat " + std::to_string(repeat));
}

int64_t DeviceVibration::totalOnMilliseconds() const {
    int64_t total = 0;
    for (const Record& r : m_records) total += r.onMilliseconds;
    return total;
}

} // namespace plat
