/*
 * Checks how the SDK profile is read: from content by default, from JSON set directly, or from a
 * file. A section that is absent or malformed reads as an empty object, so callers need no special
 * case.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/Log.h"
#include "platform/sdk/SdkProfile.h"
#include "support/SdkTestEngine.h"
#include "support/TempFolder.h"

namespace {
using plat::SdkProfile;

TEST(SdkProfile, TheDefaultProfileComesFromContent) {
    plat::Engine engine;
    auto& p = engine.service<SdkProfile>();
    nlohmann::json analytics = p.section("analytics");
    ASSERT_TRUE(analytics.contains("remoteSettings"));
    EXPECT_EQ(analytics["remoteSettings"]["values"]["in_startlv"], "3");
    EXPECT_FALSE(p.section("facebook").value("appId", "").empty());
    EXPECT_EQ(p.section("no such service"), nlohmann::json::object());
}

TEST(SdkProfile, ABrokenFileIsReportedAndTheProfileStays) {
    pipette::test::TempFolder dir;
    plat::Engine engine;
    auto& p = engine.service<SdkProfile>();
    p.set({{"analytics", {{"x", 1}}}, {"facebook", "not an object"}});
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // loadFile reads it.
    std::ofstream(dir.file("bad.json")) << "{ nope";
    plat::LogCapture log;
    EXPECT_FALSE(p.loadFile(dir.file("bad.json")));
    EXPECT_FALSE(p.loadFile(dir.file("missing.json")));
    // One report for the unparsable file and one for the missing file.
    EXPECT_EQ(log.count("SDK profile"), 2);
    EXPECT_EQ(p.section("analytics")["x"], 1);
    EXPECT_EQ(p.section("facebook"), nlohmann::json::object());
    // The capture began after set(), so the bad section is reported later than when it was stored.
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "section \"facebook\" is not an object"));

    std::ofstream(dir.file("good.json")) << R"({"analytics": {"y": 2}})";
    EXPECT_TRUE(p.loadFile(dir.file("good.json")));
    EXPECT_EQ(p.section("analytics")["y"], 2);
}

} // namespace
