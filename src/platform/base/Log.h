#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace plat {

// Debug is for chatter a developer turns on when chasing something (the simulated devices and
// services narrating each call); it is off by default.
enum class LogLevel { Debug, Info, Warning, Error };

// The debug log: every line at or above the chosen level goes to stderr and, once a file is
// opened, to the log file in the data folder. Sinks get every line, whatever the level, so tests
// read what was logged without turning the level down.
//
// The file starts each run with a header line (title, date and time) and stamps every line with
// the date and time to the millisecond. It never grows past its cap: when the next line would
// pass it, the file becomes <path>.1 (replacing the older one) and a fresh file goes on.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static constexpr std::size_t kDefaultFileCap = 1024 * 1024;

    static void debug(const std::string& line);
    static void info(const std::string& line);
    static void warning(const std::string& line);
    static void error(const std::string& line);
    static void write(LogLevel level, const std::string& line);

    // Opens (appending) the log file and writes the run's header, "<title>, run of <date time>".
    static void openFile(const std::string& path, const std::string& title = "pipette");
    static void closeFile();
    static void setFileCap(std::size_t bytes);
    static void setLevel(LogLevel lowest); // lines below it reach only the sinks
    // "debug", "info", "warn" or "error"; false for anything else.
    static bool parseLevel(const std::string& name, LogLevel& out);
    static void setQuiet(bool quiet); // keeps stderr clean in benchmarks; the file and sinks still get lines
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// Records every line while alive; used by tests to look for an expected line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& fragment) const;
    bool contains(LogLevel level, const std::string& fragment) const;
    int count(const std::string& fragment) const;
    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return m_lines; }

private:
    int m_id;
    std::vector<Line> m_lines;
};

} // namespace plat
