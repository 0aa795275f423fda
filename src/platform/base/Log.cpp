#include "platform/base/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

#include "platform/base/Utf8.h"

namespace plat {
namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    std::string path;
    std::string header; // this run's first line, written again at the top of a fresh file
    std::size_t size = 0; // bytes in the open file
    std::size_t cap = Log::kDefaultFileCap;
    LogLevel lowest = LogLevel::Info;
    bool quiet = false;
    int nextId = 1;
    std::map<int, Log::Sink> sinks;
};
LogState& state() {
    static LogState s;
    return s;
}
template <class Change>
auto locked(Change change) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return change(s);
}
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    }
    return "";
}

// The wall clock, not the game's: a headless run's clock stands at a fixed date, and the log is
// read against what happened on the machine.
std::string now(bool millis) {
    auto t = std::chrono::system_clock::now();
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    long ms = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string out = text;
    if (millis) {
        std::snprintf(text, sizeof text, ".%03ld", ms);
        out += text;
    }
    return out;
}

void appendLine(LogState& s, const std::string& text);

// The full file becomes <path>.1, replacing the one before; the new file opens with the header so
// that it too says which run and version wrote it.
void rotate(LogState& s) {
    std::fclose(s.file);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file = std::fopen(s.path.c_str(), "w"); // truncates if the rename failed: the cap holds either way
    s.size = 0;
    if (!s.header.empty()) appendLine(s, s.header + " (continued)");
}

void appendLine(LogState& s, const std::string& text) {
    if (!s.file) return;
    if (s.size > 0 && s.size + text.size() + 1 > s.cap) rotate(s);
    if (!s.file) return;
    std::fputs(text.c_str(), s.file);
    std::fputc('\n', s.file);
    std::fflush(s.file);
    s.size += text.size() + 1;
}
} // namespace

void Log::debug(const std::string& line) { write(LogLevel::Debug, line); }
void Log::info(const std::string& line) { write(LogLevel::Info, line); }
void Log::warning(const std::string& line) { write(LogLevel::Warning, line); }
void Log::error(const std::string& line) { write(LogLevel::Error, line); }

void Log::write(LogLevel level, const std::string& line) {
    if (!Utf8::isValid(line)) return write(level, Utf8::repaired(line)); // a last guard for outside text
    std::map<int, Sink> sinks;
    {
        LogState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (level >= s.lowest) {
            if (!s.quiet) std::fprintf(stderr, "%s%s\n", prefix(level), line.c_str());
            if (s.file) appendLine(s, now(true) + " " + prefix(level) + line);
        }
        sinks = s.sinks;
    }
    // Sinks run outside the lock so that one may log again without deadlocking.
    for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::openFile(const std::string& path, const std::string& title) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.path = path;
    s.file = std::fopen(path.c_str(), "a");
    s.size = 0;
    if (s.file) {
        std::fseek(s.file, 0, SEEK_END);
        long at = std::ftell(s.file);
        s.size = at > 0 ? static_cast<std::size_t>(at) : 0;
    }
    // A file already full from earlier runs is moved aside before the header, which is this
    // run's own first line and so no continuation.
    s.header.clear();
    std::string header = "==== " + title + ", run of " + now(false) + " ====";
    appendLine(s, header);
    s.header = header;
}

void Log::closeFile() {
    locked([](LogState& s) {
        if (s.file) std::fclose(s.file);
        s.file = nullptr;
        s.header.clear();
    });
}

void Log::setFileCap(std::size_t bytes) {
    locked([&](LogState& s) { s.cap = bytes; });
}

void Log::setLevel(LogLevel lowest) {
    locked([&](LogState& s) { s.lowest = lowest; });
}

bool Log::parseLevel(const std::string& name, LogLevel& out) {
    static const std::pair<const char*, LogLevel> kNames[] = {
        {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warn", LogLevel::Warning}, {"error", LogLevel::Error}};
    for (const auto& [n, level] : kNames)
        if (name == n) {
            out = level;
            return true;
        }
    return false;
}

void Log::setQuiet(bool quiet) {
    locked([&](LogState& s) { s.quiet = quiet; });
}

int Log::addSink(Sink sink) {
    return locked([&](LogState& s) {
        int id = s.nextId++;
        s.sinks[id] = std::move(sink);
        return id;
    });
}

void Log::removeSink(int id) {
    locked([&](LogState& s) { s.sinks.erase(id); });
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
