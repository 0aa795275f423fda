#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

struct Row {
    int level;
    std::string name;
    bool challenge;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.level << " " << r.name; }

std::vector<Row> tableA() {
    std::ifstream in(std::string(PIPETTE_TEST_SOURCE_DIR) + "/../content/Table/LevelTable_LevelDatas_a.json");
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::vector<Row> rows;
    if (j.is_object() && j["LevelDatas"].is_array())
        for (size_t i = 0; i < j["LevelDatas"].size(); ++i)
            rows.push_back({static_cast<int>(i) + 1, j["LevelDatas"][i].value("Name", std::string()),
                            j["LevelDatas"][i].value("Challenge", false)});
    return rows;
}

class AutoplayEveryLevel : public ::testing::TestWithParam<Row> {};

// The real binary, headless, solving one level through the tap path from a fresh data folder
// (turning down the skip button, which offers itself from level 3 on; a challenge row is played
// by taking its video, and the bot never skips a challenge).
TEST_P(AutoplayEveryLevel, SolvesTheLevel) {
    pipette::test::TempFolder folder;
    const Row& row = GetParam();
    std::string cmd = std::string(PIPETTE_BINARY) + " --headless --render none --data-dir '" + folder.file("data") +
                      "' --level " + std::to_string(row.level) + " --autoplay 1 --offers " +
                      (row.challenge ? "accept" : "decline");
    pipette::test::CommandResult run = pipette::test::runCommand(cmd);
    const std::string& out = run.output;
    EXPECT_EQ(run.exitCode, 0) << out;
    std::string solved = "autoplay: level " + std::to_string(row.level) + " (" + row.name + ") solved in ";
    EXPECT_NE(out.find(solved), std::string::npos) << out;
    EXPECT_NE(out.find("autoplay: 1 of 1 levels solved"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(TableA, AutoplayEveryLevel, ::testing::ValuesIn(tableA()),
                         [](const auto& info) { return info.param.name; });

} // namespace
