#pragma once
#include <functional>
#include <string>
#include <vector>

namespace plat {

enum class LogLevel { Info, Warning, Error };

// The debug log: every line goes to stderr and, once a file is opened, to the log file in the
// data folder. Tests attach a sink to read what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void info(const std::string& line);
    static void warning(const std::string& line);
    static void error(const std::string& line);
    static void write(LogLevel level, const std::string& line);

    static void openFile(const std::string& path);
    static void closeFile();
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
