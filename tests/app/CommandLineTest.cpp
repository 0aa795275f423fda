/*
 * Checks the command line at two levels. AppOptions::parse is called in-process to see which
 * fields a flag sets and which message a bad one gives, while runBinary starts the real program to
 * see its exit code, its output and the files it leaves. The exit codes expected are 0 for a good
 * run, 1 for a run in which a script step failed and 2 for flags that cannot be used. Runs that
 * play frames get a data folder inside a TempFolder, so they share no saved state with each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "app/AppVersion.h"
#include "support/FileText.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

using pipette::test::CommandResult;

// The arguments are appended as one string, exactly as written, so callers put their own single
// quotes around paths.
CommandResult runBinary(const std::string& args) { return pipette::test::runCommand(std::string(PIPETTE_BINARY) + " " + args); }

TEST(CommandLine, ParsesEveryFlag) {
    pipette::AppOptions o;
    std::string err = pipette::AppOptions::parse(
        {"--headless", "--render", "offscreen", "--frames", "12", "--seed", "7", "--autoplay", "2", "--level", "5",
         "--offers", "decline", "--screenshot", "a.png", "--at-frame", "3", "--dump-state", "s.json", "--data-dir", "d", "--content", "c",
         "--ad-inspector", "--kill-at-frame", "40", "--shop-visit", "--log-level", "debug", "--version"},
        o);
    // parse returns an empty string on success. The test has to stop here on an error, because
    // o.seed is dereferenced below and holds a value only if the flag was read.
    ASSERT_EQ(err, "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.render, pipette::RenderMode::Offscreen);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.autoplay, 2);
    EXPECT_EQ(o.level, 5);
    EXPECT_EQ(o.offers, pipette::OfferPolicy::Decline);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.atFrame, 3);
    EXPECT_EQ(o.dumpState, "s.json");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_TRUE(o.shopVisit);
    EXPECT_TRUE(o.adInspector);
    EXPECT_EQ(o.logLevel, plat::LogLevel::Debug);
    EXPECT_TRUE(o.version);
    // A second, fresh object shows the values that hold when the flags are absent: both switches
    // off and the log level at info.
    pipette::AppOptions plain;
    ASSERT_EQ(pipette::AppOptions::parse({"--headless"}, plain), "");
    EXPECT_FALSE(plain.adInspector);
    EXPECT_EQ(plain.logLevel, plat::LogLevel::Info);
    EXPECT_FALSE(plain.shopVisit);
}

TEST(CommandLine, TheBotsOfferPolicyDefaultsToRandom) {
    pipette::AppOptions o;
    ASSERT_EQ(pipette::AppOptions::parse({"--autoplay", "1"}, o), "");
    EXPECT_EQ(o.offers, pipette::OfferPolicy::Random);
    // Decline is covered by the test above; these are the other two words the flag takes. Random
    // is also the default, so only accept shows here that the word changes the field.
    for (const char* p : {"accept", "random"}) {
        pipette::AppOptions a;
        ASSERT_EQ(pipette::AppOptions::parse({"--offers", p}, a), "");
        EXPECT_EQ(a.offers, std::string(p) == "accept" ? pipette::OfferPolicy::Accept : pipette::OfferPolicy::Random);
    }
}

TEST(CommandLine, RejectsBadInput) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    // Each case pairs arguments with a piece of the message, so the rest of the wording may change
    // freely. A negative frame count is refused with the same words as text that is no number. The
    // two /nonexistent cases show that parse itself opens the script and the profile, so a missing
    // file is reported before any frame is run.
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown option --bogus"},
                                           {{"--frames"}, "--frames needs a value"},
                                           {{"--frames", "ten"}, "not a number"},
                                           {{"--frames", "-3"}, "not a number"},
                                           {{"--render", "gpu"}, "expected offscreen or none"},
                                           {{"--offers", "sometimes"}, "expected accept, decline or random"},
                                           {{"--offers"}, "--offers needs a value"},
                                           {{"--log-level", "loud"}, "expected debug, info, warn or error"},
                                           {{"--script", "/nonexistent/file"}, "cannot read"},
                                           {{"--sdk-profile", "/nonexistent/p.json"}, "cannot read"}}) {
        // Fresh options for each case, so nothing set by an earlier one carries over.
        pipette::AppOptions o;
        std::string err = pipette::AppOptions::parse(c.args, o);
        EXPECT_NE(err.find(c.fragment), std::string::npos) << c.args[0] << ": " << err;
    }
}

TEST(CommandLine, HelpListsEveryFlag) {
    CommandResult r = runBinary("--help");
    EXPECT_EQ(r.exitCode, 0);
    // This list is kept by hand: a new flag is checked against the help text only once it is added
    // here.
    for (const char* flag : {"--headless", "--render", "--frames", "--seed", "--script", "--autoplay", "--offers",
                             "--level", "--screenshot", "--at-frame", "--dump-state", "--data-dir", "--content", "--sdk-profile",
                             "--device", "--ad-inspector", "--kill-at-frame", "--shop-visit", "--log-level", "--version",
                             "--help"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
    // Script coordinates are the one thing a newcomer cannot guess.
    for (const char* words : {"bottom-left", "y up", "\"30 click 20 40\""})
        EXPECT_NE(r.output.find(words), std::string::npos) << words;
}

TEST(CommandLine, VersionIsTheOneTheLogHeaderShows) {
    CommandResult r = runBinary("--version");
    EXPECT_EQ(r.exitCode, 0);
    // The whole output is compared, so --version may print nothing besides this one line.
    EXPECT_EQ(r.output, std::string("pipette ") + pipette::kAppVersion + "\n");
    pipette::test::TempFolder folder;
    // One frame is enough to get a log file written to the data folder.
    ASSERT_EQ(runBinary("--headless --render none --frames 1 --data-dir '" + folder.file("data") + "'").exitCode, 0);
    std::string log = pipette::test::readFile(folder.file("data/pipette.log"));
    // rfind with position 0 matches only at the very start, so the header has to be the first
    // thing in the log.
    EXPECT_EQ(log.rfind(std::string("==== pipette ") + pipette::kAppVersion + ", run of ", 0), 0u) << log;
}

TEST(CommandLine, AnUnusableDataFolderIsABadFlag) {
    pipette::test::TempFolder folder;
    std::string file = folder.write("plain-file", "not a folder");
    // Neither path can become a folder: the first is already a plain file, and the second would
    // need that file as its parent.
    for (const std::string& dir : {file, file + "/below"}) {
        CommandResult r = runBinary("--headless --render none --frames 1 --data-dir '" + dir + "'");
        EXPECT_EQ(r.exitCode, 2) << dir;
        // Exactly one newline means that the message is a single line with no usage text or log
        // output around it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_NE(r.output.find("--data-dir"), std::string::npos) << r.output;
    }
    // A folder that does not exist yet is made, as before.
    EXPECT_EQ(runBinary("--headless --render none --frames 1 --data-dir '" + folder.file("new/data") + "'").exitCode, 0);
    // Both levels, new and data, are missing beforehand, so parent folders have to be created as
    // well.
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("new/data")));
}

// The run plays on past a step it could not carry out, writes what was asked, and fails at the end.
TEST(CommandLine, AFailedScriptStepFailsTheRunAtItsEnd) {
    struct ScriptCase {
        const char* script;
        int exitCode;
    };
    // The first script fails at frame 5 and still has a click to do at frame 20, inside the 40
    // frames of the run. The second has that click alone and must exit with 0, which pins the
    // failure on the tap.
    for (const ScriptCase& c : {ScriptCase{"5 tap Canvas/NoSuchElement\n20 click 10 10\n", 1}, ScriptCase{"20 click 10 10\n", 0}}) {
        pipette::test::TempFolder folder;
        std::string script = folder.write("script.txt", c.script);
        CommandResult r = runBinary("--headless --render none --frames 40 --data-dir '" + folder.file("data") + "' --script '" +
                                    script + "' --dump-state '" + folder.file("state.json") + "'");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.script << r.output;
        EXPECT_TRUE(std::filesystem::exists(folder.file("state.json"))) << c.script;
        // The two sides must agree: the message appears in the run that exits with 1 and is absent
        // from the one that exits with 0.
        EXPECT_EQ(r.output.find("could not be carried out") != std::string::npos, c.exitCode != 0) << r.output;
    }
}

// The bot ends the run early, well before its frame budget: the picture is of that last frame,
// and the state dump is still written.
TEST(CommandLine, AScreenshotWithoutAFrameIsOfTheLastFrameRun) {
    pipette::test::TempFolder folder;
    std::string device = folder.write("device.json", R"({"screen": [180, 390], "displayScale": 0.4375})");
    // Neither --frames nor --at-frame is given, so the end of the bot's single level decides which
    // frame the picture shows. The seed and the fixed offer policy keep the bot's choices from
    // varying between runs.
    CommandResult r = runBinary("--headless --render offscreen --level 1 --autoplay 1 --offers decline --seed 3 --device '" +
                                device + "' --data-dir '" + folder.file("data") + "' --screenshot '" + folder.file("shot.png") +
                                "' --dump-state '" + folder.file("state.json") + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Only the size is checked, to tell a written picture from an empty file; what it shows is not
    // compared.
    EXPECT_GT(pipette::test::readFile(folder.file("shot.png")).size(), 100u);
    EXPECT_TRUE(std::filesystem::exists(folder.file("state.json")));
}

TEST(CommandLine, BadFlagsExitWithTwoAndOneLine) {
    // One unknown flag and one known flag whose file cannot be read: both are refused with exit
    // code 2, unlike a script that loads but has a step that fails, which gives 1.
    for (const char* args : {"--nope", "--headless --script /nonexistent/x.txt"}) {
        CommandResult r = runBinary(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

} // namespace
