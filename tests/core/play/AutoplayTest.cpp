#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/FileText.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

// The real binary, headless, solving every row of table A through the tap path a player uses: a
// picture whose region no finger can reach fails here. The ordinary rows in four runs of a
// quarter of the table each, from a fresh data folder (turning down the skip button, which offers
// itself from level 3 on, so no level is passed by a video); a run per row would start the game
// two hundred times. The challenge rows one by one, played by taking their video (the bot never
// skips a challenge).
namespace {

using nlohmann::json;

struct TableRowA {
    std::string name;
    bool challenge;
};

std::vector<TableRowA> tableRowsA() {
    std::ifstream in(std::string(PIPETTE_DEFAULT_CONTENT) + "/Table/LevelTable_LevelDatas_a.json");
    json table = json::parse(in, nullptr, false);
    std::vector<TableRowA> rows;
    for (const json& r : table["LevelDatas"]) rows.push_back({r.value("Name", ""), r.value("Challenge", false)});
    return rows;
}

// The bot's record of one run: the levels it played from `level` on.
json everyLevelRun(int level, int levels, const char* offers) {
    pipette::test::TempFolder folder;
    const std::string dump = folder.file("dump.json");
    const pipette::test::CommandResult run = pipette::test::runCommand(
        std::string(PIPETTE_BINARY) + " --headless --render none --data-dir '" + folder.file("data") + "' --level " +
        std::to_string(level) + " --autoplay " + std::to_string(levels) + " --offers " + offers + " --dump-state '" + dump + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    json state = json::parse(pipette::test::readFile(dump), nullptr, false);
    return state.is_object() ? state["autoplay"]["levels"] : json::array();
}

constexpr int kQuarters = 4;
} // namespace

class AutoplayEveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayEveryLevel, SolvesEveryOrdinaryRowOfItsQuarter) {
    const std::vector<TableRowA> rows = tableRowsA();
    ASSERT_GE(rows.size(), static_cast<size_t>(kQuarters));
    const int size = static_cast<int>(rows.size());
    const int first = GetParam() * size / kQuarters + 1, last = (GetParam() + 1) * size / kQuarters;
    int ordinary = 0;
    for (int level = first; level <= last; ++level) ordinary += rows[static_cast<size_t>(level - 1)].challenge ? 0 : 1;
    const json played = everyLevelRun(first, ordinary, "decline");
    std::vector<bool> solved(rows.size() + 1, false);
    for (const json& l : played) {
        const int level = l.value("level", 0);
        if (level < first || level > last) continue;
        EXPECT_EQ(l.value("name", ""), rows[static_cast<size_t>(level - 1)].name) << "level " << level;
        solved[static_cast<size_t>(level)] = l.value("solved", false) && !l.value("skipped", true);
    }
    for (int level = first; level <= last; ++level) {
        const TableRowA& row = rows[static_cast<size_t>(level - 1)];
        if (row.challenge) continue;
        EXPECT_TRUE(solved[static_cast<size_t>(level)]) << "level " << level << " " << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Quarters, AutoplayEveryLevel, ::testing::Range(0, kQuarters));

TEST(AutoplayEveryChallenge, SolvesEveryChallengeRowOnceItsVideoIsWatched) {
    const std::vector<TableRowA> rows = tableRowsA();
    int challenges = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].challenge) continue;
        ++challenges;
        const int level = static_cast<int>(i) + 1;
        const json played = everyLevelRun(level, 1, "accept");
        ASSERT_FALSE(played.empty()) << "level " << level;
        EXPECT_EQ(played[0].value("level", 0), level);
        EXPECT_EQ(played[0].value("name", ""), rows[i].name);
        EXPECT_TRUE(played[0].value("solved", false)) << "level " << level << " " << rows[i].name;
    }
    EXPECT_GT(challenges, 0);
}
