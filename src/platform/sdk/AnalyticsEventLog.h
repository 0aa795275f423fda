#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace plat {

// The analytics service's record of what the game reported: one JSON object per line, appended
// and flushed to disk as each event is accepted, so a developer can read it during or after a run
// (and a killed run loses at most the line being written). Until open() events stay in memory;
// open() writes them to the file first (another service may report before this one starts).
class AnalyticsEventLog {
public:
    static constexpr const char* kFileName = "analytics-events.jsonl";

    AnalyticsEventLog() = default;
    ~AnalyticsEventLog();
    AnalyticsEventLog(const AnalyticsEventLog&) = delete;
    AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

    // Appends to an existing log; earlier runs stay readable. False (and an error line) when the
    // file cannot be opened: the log then goes on in memory.
    bool open(const std::string& file);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    const std::string& file() const { return m_path; }

    void append(const nlohmann::json& event);
    // Every event of the file (earlier runs included), oldest first; in memory only this run's.
    // Lines that do not parse (a run killed mid-write) are skipped with a warning.
    nlohmann::json events() const;

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
    std::vector<nlohmann::json> m_memory; // the log while no file is open
    bool m_writeFailed = false;
};

} // namespace plat
