#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/AppOptions.h"
#include "support/RunCommand.h"

namespace {

using pipette::test::CommandResult;

CommandResult runBinary(const std::string& args) { return pipette::test::runCommand(std::string(PIPETTE_BINARY) + " " + args); }

TEST(CommandLine, ParsesEveryFlag) {
    pipette::AppOptions o;
    std::string err = pipette::AppOptions::parse(
        {"--headless", "--render", "offscreen", "--frames", "12", "--seed", "7", "--autoplay", "2", "--level", "5",
         "--offers", "decline", "--screenshot", "a.png", "--at-frame", "3", "--dump-state", "s.json", "--data-dir", "d", "--content", "c",
         "--ad-inspector", "--kill-at-frame", "40", "--shop-visit"},
        o);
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
    pipette::AppOptions plain;
    ASSERT_EQ(pipette::AppOptions::parse({"--headless"}, plain), "");
    EXPECT_FALSE(plain.adInspector);
    EXPECT_FALSE(plain.shopVisit);
}

TEST(CommandLine, TheBotsOfferPolicyDefaultsToRandom) {
    pipette::AppOptions o;
    ASSERT_EQ(pipette::AppOptions::parse({"--autoplay", "1"}, o), "");
    EXPECT_EQ(o.offers, pipette::OfferPolicy::Random);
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
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown option --bogus"},
                                           {{"--frames"}, "--frames needs a value"},
                                           {{"--frames", "ten"}, "not a number"},
                                           {{"--frames", "-3"}, "not a number"},
                                           {{"--render", "gpu"}, "expected offscreen or none"},
                                           {{"--offers", "sometimes"}, "expected accept, decline or random"},
                                           {{"--offers"}, "--offers needs a value"},
                                           {{"--script", "/nonexistent/file"}, "cannot read"},
                                           {{"--sdk-profile", "/nonexistent/p.json"}, "cannot read"}}) {
        pipette::AppOptions o;
        std::string err = pipette::AppOptions::parse(c.args, o);
        EXPECT_NE(err.find(c.fragment), std::string::npos) << c.args[0] << ": " << err;
    }
}

TEST(CommandLine, HelpListsEveryFlag) {
    CommandResult r = runBinary("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag : {"--headless", "--render", "--frames", "--seed", "--script", "--autoplay", "--offers",
                             "--level", "--screenshot", "--at-frame", "--dump-state", "--data-dir", "--content", "--sdk-profile",
                             "--device", "--ad-inspector", "--kill-at-frame", "--shop-visit", "--help"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, BadFlagsExitWithTwoAndOneLine) {
    for (const char* args : {"--nope", "--headless --script /nonexistent/x.txt"}) {
        CommandResult r = runBinary(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

} // namespace
