#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/FileText.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

// The real binary, headless, started on a store that another program has left one damaged value
// in. Every start must be clean (exit 0, a dump that parses, the value read by the store's rules
// or repaired), and a value handled as damaged says so in exactly one log line.
namespace {

using nlohmann::json;
using pipette::test::TempFolder;

struct DamagedStoreCase {
    const char* name;
    std::string key;   // as the dump shows it
    const char* kind;
    std::string value; // an SQL expression
    json stored;       // the entry in the dump's store afterwards
    int damageLines;   // 1 where the value had to be handled as damaged
    const char* levelText = "1";
    const char* coinText = "0";
    std::string keySql = ""; // when the stored key is not the one shown
};

void PrintTo(const DamagedStoreCase& c, std::ostream* os) { *os << c.name; }

struct DamagedStoreRun {
    int exitCode = -1;
    std::string output;
    json dump;
};

DamagedStoreRun runOnStore(const std::string& rowSql, const std::string& args = "--frames 30") {
    TempFolder folder;
    const std::string data = folder.file("data"), dumpFile = folder.file("dump.json");
    pipette::test::runCommand("mkdir -p '" + data + "'");
    std::string sql = "CREATE TABLE entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);";
    if (!rowSql.empty()) sql += "INSERT INTO entries VALUES(" + rowSql + ");";
    pipette::test::sqliteTool(data + "/store.sqlite", sql);
    const pipette::test::CommandResult run = pipette::test::runCommand(
        std::string(PIPETTE_BINARY) + " --headless --render none --seed 1 " + args + " --data-dir '" + data +
        "' --dump-state '" + dumpFile + "'");
    return {run.exitCode, run.output, json::parse(pipette::test::readFile(dumpFile), nullptr, false)};
}

// The warning and error lines of a run.
std::vector<std::string> complaints(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0) out.push_back(line);
    return out;
}

std::string textAt(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o.value("path", "") == path) return o["components"]["UIText"].value("Text", "");
    return "(no " + path + ")";
}

const std::string kFffd = "\xEF\xBF\xBD";
const std::string kLong(1000000, 'n');

std::string longListText(const char* piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "|" : "") + std::string(piece);
    return s;
}

class DamagedStoreValue : public ::testing::TestWithParam<DamagedStoreCase> {};

TEST_P(DamagedStoreValue, StartsCleanWithOneLineWhereTheValueWasDamaged) {
    static const DamagedStoreRun reference = runOnStore("");
    ASSERT_EQ(reference.exitCode, 0) << reference.output;
    const DamagedStoreCase& c = GetParam();
    const std::string keySql = c.keySql.empty() ? "'" + c.key + "'" : c.keySql;
    const DamagedStoreRun run = runOnStore(keySql + ", '" + c.kind + "', " + c.value);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.dump.is_object()) << "the dump does not parse";
    const json& store = run.dump["store"];
    ASSERT_TRUE(store.contains(c.key)) << c.key;
    EXPECT_EQ(store[c.key], c.stored);
    EXPECT_EQ(textAt(run.dump, "UIRoot/GameScreen/TopBar/SafeArea/LevelText"), c.levelText);
    EXPECT_EQ(textAt(run.dump, "UIRoot/CoinLayer/SafeArea/CoinUI/CoinNum"), c.coinText);
    const std::vector<std::string> lines = complaints(run.output), before = complaints(reference.output);
    EXPECT_EQ(lines.size(), before.size() + static_cast<size_t>(c.damageLines)) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStoreValue,
    ::testing::Values(
        // The level number: below 1 and the top of int (also what a larger number reads as) cannot
        // come from play.
        DamagedStoreCase{"LevelNegative", "LevelNum", "int", "-1", 1, 1},
        DamagedStoreCase{"LevelZero", "LevelNum", "int", "0", 1, 1},
        DamagedStoreCase{"LevelIntMin", "LevelNum", "int", "-2147483648", 1, 1},
        DamagedStoreCase{"LevelIntMax", "LevelNum", "int", "2147483647", 1, 1},
        DamagedStoreCase{"LevelPastInt", "LevelNum", "int", "99999999999", 1, 1},
        DamagedStoreCase{"LevelHighest", "LevelNum", "int", "2147483646", 2147483646, 0, "2147483646"},
        DamagedStoreCase{"LevelNotANumber", "LevelNum", "int", "'abc'", 1, 1}, // reads as 0
        DamagedStoreCase{"LevelAsString", "LevelNum", "string", "'17'", 1, 0},
        DamagedStoreCase{"LevelAsFloat", "LevelNum", "float", "17.5", 1, 0},
        // Coins: the game never goes below zero.
        DamagedStoreCase{"CoinsNegative", "Coins", "int", "-1", 0, 1},
        DamagedStoreCase{"CoinsIntMin", "Coins", "int", "-2147483648", 0, 1},
        DamagedStoreCase{"CoinsIntMax", "Coins", "int", "2147483647", 2147483647, 0, "1", "2147483647"},
        DamagedStoreCase{"CoinsAsString", "Coins", "string", "'lots'", 0, 0},
        // Bools: any non-zero int is true.
        DamagedStoreCase{"BoolFive", "SoundEnable", "int", "5", 1, 0},
        DamagedStoreCase{"BoolInt64Min", "SoundEnable", "int", "-9223372036854775808", 1, 0},
        DamagedStoreCase{"BoolAsString", "SoundEnable", "string", "'yes'", 0, 0},
        // Strings.
        DamagedStoreCase{"StringInvalidUtf8", "UserName", "string", "CAST(X'4AFF6F' AS TEXT)", "J" + kFffd + "o", 1},
        DamagedStoreCase{"StringVeryLong", "UserName", "string", "replace(hex(zeroblob(500000)), '0', 'n')", kLong,
                         0},
        DamagedStoreCase{"StringAsInt", "UserName", "int", "42", "", 0},
        DamagedStoreCase{"KeyInvalidUtf8", "Key" + kFffd, "string", "'v'", "v", 1, "1", "0",
                         "'Key' || CAST(X'FF' AS TEXT)"},
        // Int lists: a piece that is no 32-bit number reads as 0.
        DamagedStoreCase{"ListBadPieces", "UnlockedSkin", "string", "'3|x|2147483647|-2147483648|2147483648| |-7'",
                         "3|0|2147483647|-2147483648|0|-7", 0},
        DamagedStoreCase{"ListInvalidUtf8", "UnlockedSkin", "string", "'1|' || CAST(X'C0' AS TEXT) || '|2'",
                         "1|0|2", 1},
        DamagedStoreCase{"ListVeryLong", "UnlockedSkin", "string", "replace(hex(zeroblob(50000)), '00', '1|')",
                         longListText("1", 50000), 0},
        DamagedStoreCase{"ListAsInt", "UnlockedSkin", "int", "7", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStoreValue, TheAdvanceAtTheHighestLevelNumberStaysThere) {
    const DamagedStoreRun run = runOnStore("'LevelNum', 'int', 2147483646", "--autoplay 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.dump.is_object());
    EXPECT_EQ(run.dump["store"]["LevelNum"], 2147483646);
    int held = 0;
    for (const std::string& line : complaints(run.output))
        held += line.find("level number 2147483647 is out of range") != std::string::npos;
    EXPECT_EQ(held, 1) << run.output;
}

} // namespace
