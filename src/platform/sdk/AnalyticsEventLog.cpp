/*
 * Keeps analytics events as JSON lines in a file, or in a vector while no file is open. The file
 * handle decides the route: appending and reading back both look at it first. Opening a file
 * replays the events held in memory through the ordinary append path, so they precede later ones.
 * Appending flushes to the system and marks the log unsynced; the disk sync clears that mark.
 */
#include "platform/sdk/AnalyticsEventLog.h"

#include <fstream>
#include <unistd.h>

#include "platform/base/Log.h"

namespace plat {

AnalyticsEventLog::~AnalyticsEventLog() { close(); }

bool AnalyticsEventLog::open(const std::string& file) {
    close();
    std::FILE* f = std::fopen(file.c_str(), "a+b");
    if (!f) {
        Log::error("[analytics] cannot open the event log " + file + "; events are kept in memory");
        return false;
    }
    // A run killed mid-write leaves a line without its newline; start on a fresh line so the
    // fragment stays a line of its own instead of spoiling the next event.
    if (std::fseek(f, 0, SEEK_END) == 0 && std::ftell(f) > 0 && std::fseek(f, -1, SEEK_END) == 0) {
        int last = std::fgetc(f);
        // A stream opened for update needs a reposition between a read and a write.
        std::fseek(f, 0, SEEK_END);
        if (last != '\n') std::fputc('\n', f);
    }
    m_file = f;
    m_path = file;
    m_writeFailed = false;
    // The handle is already set, so these appends reach the file rather than returning to memory.
    std::vector<nlohmann::json> early = std::move(m_memory);
    m_memory.clear();
    for (const nlohmann::json& e : early) append(e);
    return true;
}

void AnalyticsEventLog::close() {
    sync();
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_path.clear();
}

void AnalyticsEventLog::append(const nlohmann::json& event) {
    if (!m_file) {
        m_memory.push_back(event);
        return;
    }
    // With the replace handler, invalid UTF-8 becomes a replacement character instead of an
    // exception. Newlines inside strings are escaped, so an event stays on one line.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    bool ok = std::fwrite(line.data(), 1, line.size(), m_file) == line.size() && std::fflush(m_file) == 0;
    m_unsynced = true;
    reportWrite(ok);
}

void AnalyticsEventLog::sync() {
    if (!m_file || !m_unsynced) return;
    m_unsynced = false;
    reportWrite(::fsync(::fileno(m_file)) == 0);
}

void AnalyticsEventLog::reportWrite(bool ok) {
    if (!ok && !m_writeFailed) Log::error("[analytics] cannot write the event log " + m_path);
    // A success re-arms the message, so a run of failures is logged once.
    m_writeFailed = !ok;
}

nlohmann::json AnalyticsEventLog::events() const {
    nlohmann::json out = nlohmann::json::array();
    if (!m_file) {
        for (const auto& e : m_memory) out.push_back(e);
        return out;
    }
    std::ifstream in(m_path, std::ios::binary);
    std::string line;
    int damaged = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded() || !e.is_object())
            ++damaged;
        else
            out.push_back(std::move(e));
    }
    if (damaged > 0)
        Log::warning("[analytics] skipped " + std::to_string(damaged) + " damaged line(s) of the event log " + m_path);
    return out;
}

} // namespace plat
