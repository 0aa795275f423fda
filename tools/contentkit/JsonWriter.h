#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace contentkit {

// Insertion order is kept so generated files read naturally ("name" first) and stay stable.
using Json = nlohmann::ordered_json;

// Generated content is committed, so its layout must be stable and readable in a diff:
// objects are expanded one member per line, arrays that hold no objects stay on one line
// (a vertex list is one line, not thousands), numbers are rounded so float noise never
// shows up as a change.
class JsonWriter {
public:
    static std::string toText(const Json& value);
    // Writes the text plus a final newline, creating parent folders; false (with `error` set) on I/O failure.
    static bool writeFile(const std::string& file, const Json& value, std::string& error);
    // Rounds to 1e-5 so that values computed on different compilers print the same.
    static double round(double v);

private:
    static void write(const Json& value, int indent, std::string& out);
    static void writeScalar(const Json& value, std::string& out);
    static bool holdsObjects(const Json& array);
};

} // namespace contentkit
