/*
 * Checks the log file: its header and line format, filtering by level, and the move to a second
 * file when it is full. Each file test opens the log on a path in a temporary folder, writes
 * through the static Log functions, closes it and reads the text back. Level, cap and open file
 * are shared by the whole process, so the fixture resets them after each test. The last test
 * covers only the parsing of level names.
 */
#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "support/FileText.h"
#include "support/TempFolder.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> logFileLines(const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream in(pipette::test::readFile(file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The log is one process-wide object: each test leaves it as the next expects it.
class LogFileTest : public ::testing::Test {
protected:
    // Runs before the folder member is destroyed, so the log has let go of its file by then.
    void TearDown() override {
        Log::closeFile();
        Log::setLevel(LogLevel::Info);
        Log::setFileCap(Log::kDefaultFileCap);
    }
    pipette::test::TempFolder folder;
    // Must stay below folder, since members are initialised in the order they are declared.
    std::string path = folder.file("pipette.log");
};

TEST_F(LogFileTest, EachRunStartsWithAHeaderAndEveryLineIsStamped) {
    for (int run = 0; run < 2; ++run) {
        Log::openFile(path, "pipette 9.8.7");
        Log::info("hello");
        Log::error("broken");
        Log::closeFile();
    }
    std::vector<std::string> lines = logFileLines(path);
    // The second run adds to the file instead of replacing it: two runs of one header and two
    // messages each.
    ASSERT_EQ(lines.size(), 6u);
    const std::regex header(R"(==== pipette 9\.8\.7, run of \d{4}-\d\d-\d\d \d\d:\d\d:\d\d ====)");
    const std::string stamp = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )";
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(std::regex_match(lines[run * 3], header)) << lines[run * 3];
        EXPECT_TRUE(std::regex_match(lines[run * 3 + 1], std::regex(stamp + R"(\[info\] hello)"))) << lines[run * 3 + 1];
        EXPECT_TRUE(std::regex_match(lines[run * 3 + 2], std::regex(stamp + R"(\[error\] broken)"))) << lines[run * 3 + 2];
    }
}

TEST_F(LogFileTest, LinesBelowTheLevelReachOnlyTheSinks) {
    struct LevelCase {
        LogLevel lowest;
        std::vector<std::string> inFile;
    };
    for (const LevelCase& c : std::vector<LevelCase>{{LogLevel::Debug, {"[debug] d", "[info] i", "[warning] w", "[error] e"}},
                                                     {LogLevel::Info, {"[info] i", "[warning] w", "[error] e"}},
                                                     {LogLevel::Error, {"[error] e"}}}) {
        // Opening appends, so the lines of the previous case have to go first.
        fs::remove(path);
        Log::setLevel(c.lowest);
        LogCapture capture;
        Log::openFile(path);
        Log::debug("d");
        Log::info("i");
        Log::warning("w");
        Log::error("e");
        Log::closeFile();
        std::vector<std::string> lines = logFileLines(path);
        ASSERT_EQ(lines.size(), c.inFile.size() + 1) << "the header and the lines at or above the level";
        for (size_t i = 0; i < c.inFile.size(); ++i)
            EXPECT_EQ(lines[i + 1].substr(24), c.inFile[i]);
        // The capture gets all four messages even when the file takes only the error.
        EXPECT_EQ(capture.lines().size(), 4u);
        EXPECT_TRUE(capture.contains(LogLevel::Debug, "d"));
    }
}

TEST_F(LogFileTest, AFullFileMovesAsideAndOnlyOneOlderFileIsKept) {
    // A line here takes about 70 bytes, so 60 of them overflow 600 bytes several times, and each
    // move replaces the older file.
    Log::setFileCap(600);
    Log::openFile(path, "pipette 1.2.3");
    for (int i = 0; i < 60; ++i) Log::info("line " + std::to_string(i) + " with some words to fill the file");
    Log::closeFile();
    ASSERT_TRUE(fs::exists(path + ".1"));
    EXPECT_FALSE(fs::exists(path + ".2"));
    EXPECT_LE(fs::file_size(path), 600u);
    EXPECT_LE(fs::file_size(path + ".1"), 600u);
    std::vector<std::string> newest = logFileLines(path);
    ASSERT_GE(newest.size(), 2u);
    EXPECT_NE(newest.front().find("==== pipette 1.2.3, run of "), std::string::npos) << newest.front();
    EXPECT_NE(newest.front().find("(continued)"), std::string::npos) << newest.front();
    EXPECT_NE(newest.back().find("line 59 with"), std::string::npos);
    // The older file ends where the newer one starts.
    std::vector<std::string> older = logFileLines(path + ".1");
    // The + 5 steps over "line ", and stoi stops at the space after the number.
    int lastOlder = std::stoi(older.back().substr(older.back().find("line ") + 5));
    EXPECT_NE(newest[1].find("line " + std::to_string(lastOlder + 1) + " "), std::string::npos) << newest[1];

    // A file left full by an earlier run moves aside before the new run's header.
    std::string full = pipette::test::readFile(path);
    // Padded to exactly 600 bytes, so not even a header fits any more. The subtraction relies on
    // the file being no larger than the cap, as checked above.
    pipette::test::writeFile(path, full + std::string(600 - full.size(), '#'));
    Log::openFile(path, "pipette 1.2.3");
    Log::closeFile();
    // Just the new header: the full file was moved away whole, which its size of 600 confirms.
    EXPECT_EQ(logFileLines(path).size(), 1u);
    EXPECT_EQ(fs::file_size(path + ".1"), 600u);
}

TEST(LogLevelTest, ParsesTheFlagsNames) {
    struct NameCase {
        const char* name;
        bool ok;
        LogLevel level;
    };
    for (const NameCase& c : {NameCase{"debug", true, LogLevel::Debug}, NameCase{"info", true, LogLevel::Info},
                              NameCase{"warn", true, LogLevel::Warning}, NameCase{"error", true, LogLevel::Error},
                              NameCase{"verbose", false, LogLevel::Info}, NameCase{"", false, LogLevel::Info}}) {
        // Starts at Info, so the two rejected names also show that a failed parse leaves the level
        // as it was.
        LogLevel level = LogLevel::Info;
        EXPECT_EQ(Log::parseLevel(c.name, level), c.ok) << c.name;
        EXPECT_EQ(level, c.level) << c.name;
    }
}

} // namespace
} // namespace plat
