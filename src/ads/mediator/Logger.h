#pragma once
#include <sstream>
#include <string>

namespace pipette {

// The ad subsystem's log: every line reads "[ads]" followed by the value's text. All three go to
// the engine log at the ordinary level; the warning and error names only say how the caller
// thinks of the line. With DEBUG on (nothing in the game turns it on; a developer does, to read
// the ad flow on a phone) each line's text also shows as an Android toast.
class Logger {
public:
    static bool DEBUG;

    template <class T>
    static void Log(const T& value) {
        write(text(value));
    }
    template <class T>
    static void LogWarning(const T& value) {
        write(text(value));
    }
    template <class T>
    static void LogError(const T& value) {
        write(text(value));
    }

private:
    template <class T>
    static std::string text(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    static std::string text(bool value) { return value ? "True" : "False"; }
    static void write(const std::string& text);
};

} // namespace pipette
