#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace plat {

// The analytics service's record of what the game reported: one JSON object per line, appended
// and handed to the system as each event is accepted, so a developer can read it during or after
// a run and a killed run loses at most the line being written. The disk sync that guards the file
// against a power cut waits for sync() (the service calls it once a frame; close() too), so a
// start that reports a dozen events pays for one sync, not a dozen. Until open() events stay in
// memory; open() writes them to the file first (another service may report before this one starts).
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
    void sync(); // the events appended since the last sync reach the disk
    // Every event of the file (earlier runs included), oldest first; in memory only this run's.
    // Lines that do not parse (a run killed mid-write) are skipped with a warning.
    nlohmann::json events() const;

private:
    void reportWrite(bool ok); // one error line when writing starts failing
    std::FILE* m_file = nullptr;
    std::string m_path;
    std::vector<nlohmann::json> m_memory; // the log while no file is open
    bool m_writeFailed = false;
    bool m_unsynced = false;
};

} // namespace plat
