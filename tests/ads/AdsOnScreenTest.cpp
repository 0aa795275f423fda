#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ads/mediator/Ads.h"
#include "app/AutoplayBot.h"
#include "platform/sdk/TestAdOverlay.h"
#include "support/FileText.h"
#include "support/RunCommand.h"
#include "support/ScreensWorld.h"
#include "support/TempFolder.h"

namespace pipette {
namespace {

using Json = nlohmann::json;

// AdMob alone, answering its loads in half a second with the given interstitial fill, and
// videos `seconds` long; the remote settings (default pacing: from level 3, 25 s apart) are in
// at once.
Json onScreenProfile(double interstitialFill, const std::string& viewer, double seconds = 3.0) {
    return {{"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}}}}},
            {"admob",
             {{"fillRate", {{"banner", 1}, {"interstitial", interstitialFill}, {"rewarded", 1}}},
              {"loadSeconds", {0.5, 0.5}},
              {"showSeconds", {seconds, seconds}},
              {"showFailRate", 0},
              {"clickRate", 0},
              {"refreshSeconds", 0}}},
            {"viewer", {{"mode", viewer}}}};
}

int adEvents(const Json& events, const std::string& action, const std::string& adType) {
    int n = 0;
    for (const auto& e : events)
        if (e.value("category", "") == "ad" && e.value("action", "") == action && e.value("adType", "") == adType) ++n;
    return n;
}

// The real binary, headless and seeded, on level 3: reset at 5 s (too early for an
// interstitial), at 28 s (one is due), a press on the test ad's close button 3.2 s later
// (before the viewer, who would sit through all ten seconds) and a reset right after that
// (not due again). With no fill there is no ad to close and play simply goes on.
TEST(AdsOnScreen, AScriptedResetPlaysOneInterstitialOnceThePacingAllows) {
    struct Case {
        double fill;
        int shows;
    };
    for (const Case c : {Case{1.0, 1}, Case{0.0, 0}}) {
        SCOPED_TRACE("interstitial fill " + std::to_string(c.fill));
        test::TempFolder folder;
        test::writeFile(folder.file("profile.json"), onScreenProfile(c.fill, "watch", 10.0).dump());
        test::writeFile(folder.file("script.txt"), "300 tap UIRoot/GameScreen/BottomBar/BtnReset\n"
                                                   "1700 tap UIRoot/GameScreen/BottomBar/BtnReset\n"
                                                   "1900 tap TestAd/Panel/BtnClose\n"
                                                   "1960 tap UIRoot/GameScreen/BottomBar/BtnReset\n");
        const std::string cmd = std::string(PIPETTE_BINARY) + " --headless --render none --seed 1 --level 3" +
                                " --frames 2100 --data-dir '" + folder.file("data") + "' --sdk-profile '" +
                                folder.file("profile.json") + "' --script '" + folder.file("script.txt") +
                                "' --dump-state '" + folder.file("state.json") + "'";
        test::CommandResult run = test::runCommand(cmd);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Json state = Json::parse(test::readFile(folder.file("state.json")), nullptr, false);
        ASSERT_TRUE(state.is_object()) << run.output;
        const Json& events = state["analytics"]["events"];

        EXPECT_EQ(adEvents(events, "show", "interstitial"), c.shows) << run.output;
        if (c.shows == 0) {
            EXPECT_GT(adEvents(events, "failed_show", "interstitial"), 0);
        }
        // Every reset went through: the last one only because the ad was gone by then.
        int resets = 0;
        for (const auto& e : events)
            if (e.value("category", "") == "progression" && e["progression"] == Json{"continuePage", "replay", "3"})
                ++resets;
        EXPECT_EQ(resets, 3) << run.output;
    }
}

// The bot plays level 3 and 4 after the pacing allows an interstitial, which comes when it
// presses the success screen's next-level button; it gets through it as the viewer would.
TEST(AdsOnScreen, TheAutoplayBotGetsThroughTheInterstitialsItsViewerMeets) {
    struct Case {
        const char* viewer;
        double fill;
        int ads;
    };
    const Case cases[] = {{"watch", 1.0, 1}, {"closeEarly", 1.0, 1}, {"closeAtOnce", 1.0, 1}, {"watch", 0.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.viewer) + " fill " + std::to_string(c.fill));
        test::ScreensWorld w(3, false, onScreenProfile(c.fill, c.viewer));
        ASSERT_TRUE(w.settle());
        w.seconds(26);
        AutoplayBot bot(w.engine(), 2);
        for (int i = 0; i < 20000 && !bot.finished(); ++i) w.frames(1);
        EXPECT_TRUE(bot.succeeded()) << bot.solvedLevels() << " levels solved";
        auto& overlay = w.engine().service<plat::TestAdOverlay>();
        EXPECT_EQ(overlay.openedCount(), c.ads);
        EXPECT_FALSE(overlay.isShowing());
        EXPECT_EQ(Ads::Instance->TasksInFlight(), 0u);
    }
}

} // namespace
} // namespace pipette
