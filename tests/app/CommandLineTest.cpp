#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "app/AppOptions.h"

namespace {

struct RunResult {
    int code;
    std::string out;
};

RunResult runBinary(const std::string& args) {
    std::string cmd = std::string(PIPETTE_BINARY) + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CommandLine, ParsesEveryFlag) {
    pipette::AppOptions o;
    std::string err = pipette::AppOptions::parse(
        {"--headless", "--render", "offscreen", "--frames", "12", "--seed", "7", "--autoplay", "2", "--level", "5",
         "--screenshot", "a.png", "--at-frame", "3", "--dump-state", "s.json", "--data-dir", "d", "--content", "c"},
        o);
    ASSERT_EQ(err, "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.render, pipette::RenderMode::Offscreen);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.autoplay, 2);
    EXPECT_EQ(o.level, 5);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.atFrame, 3);
    EXPECT_EQ(o.dumpState, "s.json");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.contentDir, "c");
}

TEST(CommandLine, RejectsBadInput) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown option --bogus"},
                                           {{"--frames"}, "--frames needs a value"},
                                           {{"--frames", "ten"}, "not a number"},
                                           {{"--frames", "-3"}, "not a number"},
                                           {{"--render", "gpu"}, "expected offscreen or none"},
                                           {{"--script", "/nonexistent/file"}, "cannot read"},
                                           {{"--sdk-profile", "/nonexistent/p.json"}, "cannot read"}}) {
        pipette::AppOptions o;
        std::string err = pipette::AppOptions::parse(c.args, o);
        EXPECT_NE(err.find(c.fragment), std::string::npos) << c.args[0] << ": " << err;
    }
}

TEST(CommandLine, HelpListsEveryFlag) {
    RunResult r = runBinary("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* flag : {"--headless", "--render", "--frames", "--seed", "--script", "--autoplay", "--level",
                             "--screenshot", "--at-frame", "--dump-state", "--data-dir", "--content", "--sdk-profile",
                             "--device", "--help"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, BadFlagsExitWithTwoAndOneLine) {
    for (const char* args : {"--nope", "--headless --script /nonexistent/x.txt"}) {
        RunResult r = runBinary(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

} // namespace
