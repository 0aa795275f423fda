#include "support/RunCommand.h"

#include <cstdio>
#include <sys/wait.h>

namespace pipette::test {

CommandResult runCommand(const std::string& command) {
    CommandResult r;
    // A group, so a trailing `&` or `;` in the line still parses and stderr joins the pipe.
    FILE* pipe = popen(("{ " + command + "\n} 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    int status = pclose(pipe);
    if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    return r;
}

std::string sqliteTool(const std::string& file, const std::string& sql, const std::string& options) {
    CommandResult r = runCommand("sqlite3 " + options + " '" + file + "' \"" + sql + "\"");
    return r.exitCode == -1 ? "(cannot run sqlite3)" : r.output;
}

} // namespace pipette::test
