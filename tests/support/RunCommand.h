#pragma once
#include <string>

namespace pipette::test {

struct CommandResult {
    int exitCode = -1; // -1 when the command could not run or was killed by a signal
    std::string output; // what it wrote to stdout and stderr, interleaved
};

// Runs a shell command line and waits for it. Redirections inside the line apply first, so
// `tool >/dev/null` captures only what the tool wrote to stderr.
CommandResult runCommand(const std::string& command);

// Runs the sqlite3 tool on a database file, as another program would, and returns what it printed.
std::string sqliteTool(const std::string& file, const std::string& sql, const std::string& options = "");

} // namespace pipette::test
