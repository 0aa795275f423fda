#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/FileText.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

// The run's lines of a log without their time stamps, one list per run header.
std::vector<std::vector<std::string>> logRunsWithoutTimes(const std::string& log) {
    std::vector<std::vector<std::string>> runs;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("==== ", 0) == 0)
            runs.emplace_back();
        else if (!runs.empty())
            runs.back().push_back(line.size() > 24 ? line.substr(24) : line);
    }
    return runs;
}

// The real binary ends its process without unwinding the engine; what outlives it must still be
// complete: the store committed and closed, every destroy hook heard (its last log line), both logs
// whole. The second start parses ahead by the list the first left, and reads the same.
TEST(ProcessEndRun, TheDataFolderIsCompleteAfterEachStart) {
    for (const char* render : {"none", "offscreen"}) {
        pipette::test::TempFolder folder;
        const std::string data = folder.file("data");
        for (int start = 1; start <= 2; ++start) {
            pipette::test::CommandResult r = pipette::test::runCommand(std::string(PIPETTE_BINARY) +
                                                                       " --headless --frames 1 --seed 5 --render " + render +
                                                                       " --data-dir '" + data + "'");
            ASSERT_EQ(r.exitCode, 0) << render << r.output;
        }
        EXPECT_FALSE(std::filesystem::exists(data + "/store.sqlite-wal")) << render << ": the store was not closed";
        EXPECT_EQ(pipette::test::sqliteTool(data + "/store.sqlite", "SELECT value FROM entries WHERE key = 'gameOpenCounter'"),
                  "2\n")
            << render;
        EXPECT_NE(pipette::test::readFile(data + "/content-prefetch.txt"), "") << render;

        auto runs = logRunsWithoutTimes(pipette::test::readFile(data + "/pipette.log"));
        ASSERT_EQ(runs.size(), 2u) << render;
        ASSERT_FALSE(runs[0].empty());
        EXPECT_EQ(runs[0].back(), "[info] [ads]FBAd was destroyed!") << render;
        EXPECT_EQ(runs[1], runs[0]) << render;

        std::istringstream events(pipette::test::readFile(data + "/analytics-events.jsonl"));
        std::string line;
        int sessions = 0;
        while (std::getline(events, line)) {
            nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
            ASSERT_TRUE(e.is_object()) << render << ": " << line;
            sessions += e.value("category", "") == "session_start";
        }
        EXPECT_EQ(sessions, 2) << render;
    }
}

} // namespace
