#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/mediator/Ads.h"
#include "app/AutoplayBot.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/sdk/TestAdOverlay.h"
#include "support/AdsTestWorld.h"
#include "support/FileText.h"
#include "support/NetworkAlone.h"
#include "support/RunCommand.h"
#include "support/ScreensWorld.h"
#include "support/TempFolder.h"

namespace pipette {
namespace {

using Json = nlohmann::json;

// One network alone (AdMob unless told), answering its loads in half a second with the given
// interstitial fill, and videos `seconds` long; the remote settings (default pacing: from level
// 3, 25 s apart) are in at once. Beside the video network AdMob still serves the banner, which
// the video network loads only once a banner has come down.
Json onScreenProfile(double interstitialFill, const std::string& viewer, double seconds = 3.0,
                     const std::string& interval = "25", const std::string& network = "admob") {
    Json section = {{"fillRate", {{"banner", 1}, {"interstitial", interstitialFill}, {"rewarded", 1}}},
                    {"loadSeconds", {0.5, 0.5}},
                    {"showSeconds", {seconds, seconds}},
                    {"showFailRate", 0},
                    {"clickRate", 0},
                    {"refreshSeconds", 0}};
    if (network == "videonet") section["placements"] = test::AdsTestWorld::videoNetPlacements();
    Json profile = test::networkAlone(network, {{"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}, {"values", {{"in_interval", interval}}}}}}},
                                                {network, section},
                                                {"viewer", {{"mode", viewer}}}});
    if (network == "videonet") profile["admob"]["fillRate"]["banner"] = 1;
    return profile;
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
// (not due again). With no fill there is no ad to close: play simply goes on, and the run
// reports that scripted step as failed when it ends.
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
        ASSERT_EQ(run.exitCode, c.shows == 0 ? 1 : 0) << run.output;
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

// The bot plays level 3 and 4 after the pacing allows an interstitial, which comes at the end of
// level 3's success sequence; it gets through it as the viewer would, the video network's as
// AdMob's.
TEST(AdsOnScreen, TheAutoplayBotGetsThroughTheInterstitialsItsViewerMeets) {
    struct Case {
        const char* viewer;
        double fill;
        int ads;
        const char* network;
    };
    const Case cases[] = {{"watch", 1.0, 1, "admob"}, {"closeEarly", 1.0, 1, "admob"}, {"closeAtOnce", 1.0, 1, "admob"},
                          {"watch", 0.0, 0, "admob"}, {"watch", 1.0, 1, "videonet"}, {"closeAtOnce", 1.0, 1, "videonet"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + " " + c.viewer + " fill " + std::to_string(c.fill));
        test::ScreensWorld w(3, false, onScreenProfile(c.fill, c.viewer, 3.0, "25", c.network));
        ASSERT_TRUE(w.settle());
        w.seconds(26);
        AutoplayBot bot(w.engine(), 2, OfferPolicy::Decline); // the skip button's videos are not counted here
        for (int i = 0; i < 20000 && !bot.finished(); ++i) w.frames(1);
        EXPECT_TRUE(bot.succeeded()) << bot.solvedLevels() << " levels solved";
        auto& overlay = w.engine().service<plat::TestAdOverlay>();
        EXPECT_EQ(overlay.openedCount(), c.ads);
        EXPECT_FALSE(overlay.isShowing());
        EXPECT_EQ(Ads::Instance->TasksInFlight(), 0u);
    }
}

// The result screens' buttons with an interstitial due (five seconds apart here): the success
// screen goes on once the ad is over, the failure screen restarts at once under it; each
// reports its interstitial once it was played.
TEST(AdsOnScreen, TheResultScreensButtonsPlayTheirInterstitialFirstOrUnderneath) {
    struct Case {
        const char* button;
        bool failScreen;
        int levelChange;       // once everything is over
        bool waitsForTheAd;    // nothing happens to the level while the ad is up
        std::vector<std::string> reported; // the progression that reports the interstitial, if any
    };
    const Case cases[] = {
        {"UIRoot/Popup/SuccScreen/Panel/BtnContinue1", false, 1, true, {"ReplayPage", "carry", "7"}},
        {"UIRoot/Popup/SuccScreen/Panel/BtnTryAgain", false, 0, true, {}},
        {"UIRoot/Top/FailScreen/Panel/BtnRestart", true, 0, false, {"ReplayPage2", "replay", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        test::ScreensWorld w(7, false, onScreenProfile(1.0, "watch", 3.0, "5"));
        ASSERT_TRUE(w.settle());
        w.seconds(6);
        if (c.failScreen) {
            w.place("UI/FailScreen", *w.ui().Top);
        } else {
            // No flow opens the success screen any more: it goes where the screen manager would
            // put it, over the result state and the level number the success sequence leaves.
            w.play().EnterResultState();
            Game::User().LevelNum(8);
            w.place("UI/SuccScreen", *w.ui().Popup);
        }
        w.frames(1);
        const int starts = w.progressionEvents({"game", "level", "7"});
        w.tap(c.button);
        w.frames(12); // the task's frames and the network's opening
        auto& overlay = w.engine().service<plat::TestAdOverlay>();
        ASSERT_TRUE(overlay.isShowing());
        EXPECT_EQ(w.progressionEvents({"game", "level", "7"}) == starts, c.waitsForTheAd);
        w.seconds(4); // the viewer sits through its three seconds
        EXPECT_FALSE(overlay.isShowing());
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(w.play().CurrentLevel, 7 + c.levelChange);
        if (!c.reported.empty()) {
            EXPECT_EQ(w.progressionEvents(c.reported), 1);
        }
    }
}

// The profiles shipped for trying the game against bad networks: nothing fills, everything is
// slow, or every fault of the simulated SDKs happens now and then. Under each the bot still gets
// through its levels, with two seeds for the chaos of the faults.
TEST(AdsOnScreen, UnderEveryShippedProfileTheBotKeepsPlaying) {
    for (const char* profile : {"NoFill", "Slow", "Chaos"}) {
        for (const char* seed : {"3", "4"}) {
            SCOPED_TRACE(std::string(profile) + " seed " + seed);
            test::TempFolder folder;
            const std::string cmd = std::string(PIPETTE_BINARY) + " --headless --render none --autoplay 3 --level 2" +
                                    " --seed " + seed + " --data-dir '" + folder.file("data") + "' --sdk-profile '" +
                                    PIPETTE_DEFAULT_CONTENT + "/Sdk/" + profile + ".json'";
            test::CommandResult run = test::runCommand(cmd);
            ASSERT_EQ(run.exitCode, 0) << run.output;
            EXPECT_NE(run.output.find("autoplay: 3 of 3 levels solved"), std::string::npos) << run.output;
        }
    }
}

} // namespace
} // namespace pipette
