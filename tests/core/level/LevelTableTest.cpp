/*
 * Checks how a level table is read from JSON and how level numbers are mapped to its rows. Parsing
 * drops single rows it cannot read and logs each one, but returns nothing when no usable table is
 * left. Lookup accepts a level number of any size by wrapping it around the rows that were kept.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/level/LevelTable_LevelDatas.h"
#include "platform/base/Log.h"

namespace {

// Only the second row is a challenge, and names count from L0 while LevelID counts from 1, so row
// 1 is called L1.
std::shared_ptr<pipette::LevelTable_LevelDatas> tableOf(int rows) {
    nlohmann::json j;
    j["LevelDatas"] = nlohmann::json::array();
    for (int i = 0; i < rows; ++i)
        j["LevelDatas"].push_back({{"LevelID", i + 1}, {"Name", "L" + std::to_string(i)}, {"Challenge", i == 1}});
    return pipette::LevelTable_LevelDatas::fromJson(j, "test");
}

TEST(LevelTable, LevelNumbersWrapAroundTheTable) {
    auto t = tableOf(5);
    ASSERT_TRUE(t);
    // Levels count from 1, so the row is (level - 1) modulo 5: level 7 gives 6 modulo 5, row 1.
    // Levels below 1 do not wrap backwards but give row 0.
    struct Case {
        int level, row;
    } cases[] = {{1, 0}, {5, 4}, {6, 0}, {7, 1}, {10, 4}, {11, 0}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) EXPECT_EQ(t->RowIndex(c.level), c.row) << "level " << c.level;
    EXPECT_EQ(t->Row(7).Name, "L1");
    EXPECT_TRUE(t->Row(7).Challenge) << "a challenge row opens its screen again when levels wrap back to it";
}

TEST(LevelTable, ReadsEveryFieldAndSkipsBadRows) {
    // The capture has to exist before parsing, since the skipped rows are reported while the table
    // is read.
    plat::LogCapture log;
    auto t = pipette::LevelTable_LevelDatas::fromJson(
        nlohmann::json::parse(R"({"LevelDatas": [
            {"LevelID": 7, "Name": "Stripes", "Guide": 2, "Challenge": true, "Key": 1, "Bonus": false},
            {"LevelID": "eight", "Name": "Broken"},
            {"Name": ""},
            {"Name": "Plain"}]})"),
        "rows");
    ASSERT_TRUE(t);
    // The row with a text LevelID and the row with an empty name are dropped, and the last row
    // moves up to index 1.
    ASSERT_EQ(t->LevelDatas.size(), 2u);
    const pipette::LevelData& a = t->LevelDatas[0];
    EXPECT_EQ(a.LevelID, 7);
    EXPECT_EQ(a.Name, "Stripes");
    EXPECT_EQ(a.Guide, 2);
    EXPECT_TRUE(a.Challenge);
    // The JSON holds the number 1 here, so a flag may be a number as well as a boolean.
    EXPECT_TRUE(a.Key);
    EXPECT_FALSE(a.Bonus);
    EXPECT_EQ(t->LevelDatas[1].Name, "Plain");
    EXPECT_FALSE(t->LevelDatas[1].Challenge);
    EXPECT_EQ(log.count("unreadable"), 2);
}

TEST(LevelTable, ATableWithoutRowsIsRefused) {
    plat::LogCapture log;
    EXPECT_FALSE(pipette::LevelTable_LevelDatas::fromJson(nlohmann::json::parse(R"({"LevelDatas": []})"), "empty"));
    EXPECT_FALSE(pipette::LevelTable_LevelDatas::fromJson(nlohmann::json::parse(R"([1, 2])"), "array"));
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "empty holds no row"));
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "array has no LevelDatas"));
}

} // namespace
