/*
 * Checks what GAWrapper's static getters return before and after the remote settings arrive, and
 * how they read the text values. The values come from the engine's profile, so each case builds
 * its own engine, starts the wrapper and runs a frame before asking. A getter falls back to its
 * default while the settings are not ready, when the key is missing and when the text is not an
 * integer.
 */
#include <gtest/gtest.h>

#include "analytics/wrapper/GAWrapper.h"
#include "support/GAWrapperTestEngine.h"

namespace {
using pipette::GAWrapper;
using pipette::test::GAWrapperTestEngine;
using Json = nlohmann::json;
using pipette::test::remoteValues;

TEST(RemoteSettings, DefaultsBeforeTheSettingsAreReady) {
    // The profile would turn everything around, but it has not arrived yet.
    GAWrapperTestEngine t(Json{{"analytics",
                            {{"remoteSettings",
                              {{"readyAfterSeconds", 10},
                               {"values",
                                {{"show_ad", "0"}, {"in_startlv", "9"}, {"in_interval", "99"}, {"in_played", "4"},
                                 {"in_ruler", "1"}, {"banner", "1"}}}}}}}});
    t.start();
    t.runSeconds(1);
    EXPECT_TRUE(GAWrapper::ShowAd());
    EXPECT_EQ(GAWrapper::InterstitialStartLevel(), 3);
    EXPECT_EQ(GAWrapper::InterstitialInterval(), 25);
    EXPECT_EQ(GAWrapper::InterstitialLevel(), 1);
    EXPECT_EQ(GAWrapper::InterstitialRuler(), 0);
    EXPECT_FALSE(GAWrapper::IsShowUIBanner());
    EXPECT_EQ(GAWrapper::InterstitialOrderRuler(), 0);
    EXPECT_EQ(GAWrapper::ParkingPopStartLevel(), 1);
    EXPECT_EQ(GAWrapper::DoubleRewardStartLevel(), 1);
    EXPECT_EQ(GAWrapper::GetRemoteString("in_startlv", "dflt"), "dflt");
    // Brings the total to 11 seconds, past the 10 at which the settings become ready, so the same
    // getters now answer from the profile.
    t.runSeconds(10);
    EXPECT_FALSE(GAWrapper::ShowAd());
    EXPECT_EQ(GAWrapper::InterstitialStartLevel(), 9);
    EXPECT_TRUE(GAWrapper::IsShowUIBanner());
    EXPECT_EQ(GAWrapper::GetRemoteString("in_startlv", "dflt"), "9");
    EXPECT_EQ(GAWrapper::GetRemoteString("missing", "dflt"), "dflt");
}

TEST(RemoteSettings, IntegerParsing) {
    struct Case {
        const char* text;
        int expected;
    };
    // An expected 3 is the getter's default and marks text that was refused. Blanks at the ends, a
    // sign and leading zeros are accepted. A number outside the int range is refused and not
    // clamped: 2147483647 is read as it stands, 2147483648 gives 3.
    const Case cases[] = {
        {"5", 5},          {"  5\t", 5},       {"+5", 5},           {"-7", -7},         {"007", 7},
        {"2147483647", 2147483647},            {"-2147483648", -2147483647 - 1},
        {"abc", 3},        {"", 3},            {" ", 3},            {"5.0", 3},         {"5x", 3},
        {"- 5", 3},        {"+", 3},           {"2147483648", 3},   {"-2147483649", 3}, {"99999999999999999999", 3},
    };
    for (const Case& c : cases) {
        GAWrapperTestEngine t(remoteValues({{"in_startlv", c.text}}));
        t.start();
        t.frames(1);
        EXPECT_EQ(GAWrapper::InterstitialStartLevel(), c.expected) << "'" << c.text << "'";
    }
}

TEST(RemoteSettings, BannerNeedsExactlyOneWhileShowAdTakesAnyNonZero) {
    struct Case {
        const char* text;
        bool banner;
        bool showAd;
    };
    // The text "x" cannot be read, so each getter uses its own default: the banner stays off while
    // ads stay on. The values 2 and -1 separate the two rules, being non-zero but not one.
    const Case cases[] = {{"1", true, true}, {"2", false, true}, {"-1", false, true}, {"0", false, false},
                          {"x", false, true}};
    for (const Case& c : cases) {
        GAWrapperTestEngine t(remoteValues({{"banner", c.text}, {"show_ad", c.text}}));
        t.start();
        t.frames(1);
        EXPECT_EQ(GAWrapper::IsShowUIBanner(), c.banner) << c.text;
        EXPECT_EQ(GAWrapper::ShowAd(), c.showAd) << c.text;
    }
}

TEST(RemoteSettings, AMissingKeyGivesTheDefaultOnceReady) {
    GAWrapperTestEngine t(remoteValues({{"something_else", "1"}}));
    t.start();
    t.frames(1);
    EXPECT_EQ(GAWrapper::InterstitialInterval(), 25);
    // The fallback is the caller's own: -4 comes back here, while InterstitialInterval gives 25
    // for the same missing key.
    EXPECT_EQ(GAWrapper::GetRemoteInt("in_interval", -4), -4);
}

} // namespace
