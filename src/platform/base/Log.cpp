#include "platform/base/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "platform/base/Utf8.h"

namespace plat {
namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool quiet = false;
    int nextId = 1;
    std::map<int, Log::Sink> sinks;
};
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    }
    return "";
}
} // namespace

void Log::info(const std::string& line) { write(LogLevel::Info, line); }
void Log::warning(const std::string& line) { write(LogLevel::Warning, line); }
void Log::error(const std::string& line) { write(LogLevel::Error, line); }

void Log::write(LogLevel level, const std::string& line) {
    if (!Utf8::isValid(line)) return write(level, Utf8::repaired(line)); // a last guard for outside text
    std::map<int, Sink> sinks;
    {
        LogState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.quiet) std::fprintf(stderr, "%s%s\n", prefix(level), line.c_str());
        if (s.file) {
            std::fprintf(s.file, "%s%s\n", prefix(level), line.c_str());
            std::fflush(s.file);
        }
        sinks = s.sinks;
    }
    // Sinks run outside the lock so that one may log again without deadlocking.
    for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::openFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::setQuiet(bool quiet) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.quiet = quiet;
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    m_id = Log::addSink([this](LogLevel level, const std::string& line) { m_lines.push_back({level, line}); });
}
LogCapture::~LogCapture() { Log::removeSink(m_id); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

bool LogCapture::contains(LogLevel level, const std::string& fragment) const {
    for (const Line& l : m_lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::count(const std::string& fragment) const {
    int n = 0;
    for (const Line& l : m_lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace plat
