#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtx/string_cast.hpp>

#include "core/display/GuideScreen.h"
#include "framework/ui/UIManager.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/widgets/UIRect.h"
#include "rewards/results/FailScreen.h"
#include "support/PixelChecks.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

using test::brightness;
using test::countNear;
using test::near;

// The screens as the player sees them, rendered offscreen on the default phone (1080 x 2340).
// Set PIPETTE_SCREENSHOT_DIR to keep the pictures (game.png, hall.png, settings.png, rate.png,
// success.png, paused.png, fail.png).
class ScreensRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.opened) << "no OpenGL ES context for offscreen rendering";
        ASSERT_TRUE(world.started);
        ASSERT_TRUE(world.settle());
    }
    plat::Image shot(const char* name) { return world.shot(name); }
    glm::ivec2 centre(const std::string& path) { return world.centre(path); }
    test::ScreensWorld world{1, true};
};

TEST_F(ScreensRenderTest, TheGameScreenShowsItsButtonsLevelAndCoins) {
    world.seconds(0.5);
    plat::Image img = shot("game.png");
    const std::string bottom = "UIRoot/GameScreen/BottomBar/";
    // The reset button is coral with a white glyph in the middle; the round buttons are white.
    glm::ivec2 reset = centre(bottom + "BtnReset");
    EXPECT_TRUE(near(img.at(reset.x - 70, reset.y), 0xFF7A59)) << glm::to_string(img.at(reset.x - 70, reset.y));
    glm::ivec2 skin = centre(bottom + "BtnSkin");
    EXPECT_GT(brightness(img.at(skin.x - 60, skin.y)), 700);
    glm::ivec2 setting = centre("UIRoot/GameScreen/TopBar/SafeArea/BtnSetting");
    EXPECT_GT(countNear(img, setting, 30, 0x3B3355), 900); // the gear's ink
    EXPECT_GT(countNear(img, centre("UIRoot/GameScreen/TopBar/SafeArea/LevelText"), 30, 0x3B3355), 150); // "1"
    // The goal card shows the captured picture: level 1's ball in its target red.
    glm::ivec2 goal = centre("UIRoot/GameScreen/TopBar/SafeArea/Goal/Picture");
    int red = 0;
    for (int y = goal.y - 120; y <= goal.y + 120; ++y)
        for (int x = goal.x - 90; x <= goal.x + 90; ++x) {
            glm::u8vec4 p = img.at(x, y);
            red += (p.r > 190 && p.g < 120 && p.b < 120) ? 1 : 0;
        }
    EXPECT_GT(red, 1000);
    // The coin counter's coin is gold.
    glm::ivec2 coin = centre("UIRoot/CoinLayer/SafeArea/CoinUI/Icon");
    EXPECT_GT(int(img.at(coin.x - 25, coin.y).r), 220);
    EXPECT_LT(int(img.at(coin.x - 25, coin.y).b), 120);
}

TEST_F(ScreensRenderTest, TheSettingsPopupDimsTheGameAndShowsItsPanel) {
    glm::ivec2 corner{60, 1200};
    const int before = brightness(shot("before.png").at(corner.x, corner.y));
    world.ui().ShowSettingScreen();
    world.seconds(0.5);
    plat::Image img = shot("settings.png");
    EXPECT_LT(brightness(img.at(corner.x, corner.y)), before * 0.75); // the dim
    const std::string panel = "UIRoot/Top/SettingScreen/Panel";
    glm::ivec2 c = centre(panel);
    EXPECT_TRUE(near(img.at(c.x - 330, c.y - 380), 0xFFF9F0)) << glm::to_string(img.at(c.x - 330, c.y - 380)); // the panel
    // A fresh install: sound off (grey knob track), vibration on (teal track).
    glm::ivec2 sound = centre(panel + "/SoundRow/Toggle/Track"), vib = centre(panel + "/VibrationRow/Toggle/Track");
    EXPECT_TRUE(near(img.at(sound.x + 50, sound.y), 0xDED6CC, 16)) << glm::to_string(img.at(sound.x + 50, sound.y));
    EXPECT_TRUE(near(img.at(vib.x - 50, vib.y), 0x2EC4B6, 16)) << glm::to_string(img.at(vib.x - 50, vib.y));
}

TEST_F(ScreensRenderTest, TheRatingPromptShowsFiveGreyStars) {
    world.ui().ShowUIRate();
    world.seconds(0.5);
    plat::Image img = shot("rate.png");
    for (int i = 1; i <= 5; ++i) {
        glm::ivec2 s = centre("UIRoot/Popup/UIRate/Panel/Stars/Star" + std::to_string(i));
        EXPECT_TRUE(near(img.at(s.x, s.y), 0xDED6CC, 16)) << "star " << i << " " << glm::to_string(img.at(s.x, s.y));
    }
    glm::ivec2 badge = centre("UIRoot/Popup/UIRate/Panel/Badge");
    EXPECT_TRUE(near(img.at(badge.x - 80, badge.y), 0xFF7A59)) << glm::to_string(img.at(badge.x - 80, badge.y));

    // Four stars: they light up gold one by one; the fifth stays grey.
    world.tap("UIRoot/Popup/UIRate/Panel/Stars/Star4");
    world.seconds(0.75);
    img = shot("rate-4.png");
    for (int i = 1; i <= 5; ++i) {
        glm::ivec2 s = centre("UIRoot/Popup/UIRate/Panel/Stars/Star" + std::to_string(i));
        EXPECT_TRUE(near(img.at(s.x, s.y), i <= 4 ? 0xFFC23C : 0xDED6CC, 16)) << "star " << i << " " << glm::to_string(img.at(s.x, s.y));
    }
}

TEST_F(ScreensRenderTest, TheSuccessScreenShowsItsEmojiLevelAndButtons) {
    world.ui().ShowSuccScreen();
    world.seconds(0.5);
    plat::Image img = shot("success.png");
    const std::string panel = "UIRoot/Popup/SuccScreen/Panel";
    // Every emoji is a yellow face with an orange rim.
    glm::ivec2 emoji = centre(panel + "/Emoji");
    EXPECT_GT(countNear(img, emoji, 120, 0xFFCC45, 30), 15000);
    EXPECT_TRUE(near(img.at(emoji.x - 135, emoji.y), 0xF59E21, 30)) << glm::to_string(img.at(emoji.x - 135, emoji.y));
    EXPECT_GT(countNear(img, centre(panel + "/LevelText"), 40, 0x3B3355), 600); // "Level 1"
    EXPECT_GT(countNear(img, centre(panel + "/Complete"), 30, 0xFF7A59), 400);
    glm::ivec2 next = centre(panel + "/BtnContinue1"), again = centre(panel + "/BtnTryAgain");
    EXPECT_TRUE(near(img.at(next.x - 280, next.y), 0xFF7A59)) << glm::to_string(img.at(next.x - 280, next.y));
    EXPECT_TRUE(near(img.at(again.x + 180, again.y), 0xDED6CC)) << glm::to_string(img.at(again.x + 180, again.y));
}

TEST_F(ScreensRenderTest, ThePausedScreenDimsTheGameUnderItsBadge) {
    glm::ivec2 corner{60, 1200};
    const int before = brightness(shot("before.png").at(corner.x, corner.y));
    world.ui().ShowPausedScreen();
    world.frames(30);
    plat::Image img = shot("paused.png");
    EXPECT_LT(brightness(img.at(corner.x, corner.y)), before * 0.75);
    glm::ivec2 badge = centre("UIRoot/Popup/PausedScreen/Badge");
    EXPECT_TRUE(near(img.at(badge.x - 100, badge.y), 0xFFF9F0)) << glm::to_string(img.at(badge.x - 100, badge.y));
    EXPECT_GT(countNear(img, badge, 50, 0x3B3355), 3000); // the pause bars
}

TEST_F(ScreensRenderTest, TheFailureScreenCountsDownOnItsRing) {
    // Nothing in the game opens it; placed from its template, it is what a caller would get.
    world.place("UI/FailScreen", *world.ui().Popup)->getComponent<FailScreen>()->Show(true);
    world.seconds(2.6);
    plat::Image img = shot("fail.png");
    const std::string panel = "UIRoot/Popup/FailScreen/Panel";
    // About half the time is left: the teal ring runs clockwise from the top down the right side,
    // the left side shows the bare track.
    glm::ivec2 ring = centre(panel + "/NodeCountdown");
    const int r = static_cast<int>(world.get<plat::UIRect>(panel + "/NodeCountdown")->screenRect().size().x * 0.44f);
    EXPECT_TRUE(near(img.at(ring.x + r, ring.y + 20), 0x2EC4B6, 30)) << glm::to_string(img.at(ring.x + r, ring.y + 20));
    EXPECT_TRUE(near(img.at(ring.x - r, ring.y), 0xF0E8DB, 30)) << glm::to_string(img.at(ring.x - r, ring.y));
    EXPECT_GT(countNear(img, ring, 30, 0x3B3355), 400); // "3"
    glm::ivec2 revive = centre(panel + "/BtnRevive");
    EXPECT_TRUE(near(img.at(revive.x + 280, revive.y), 0x2EC4B6)) << glm::to_string(img.at(revive.x + 280, revive.y));
    EXPECT_GT(countNear(img, centre(panel + "/BtnNoThanks"), 30, 0x8C857B), 300);
}

TEST_F(ScreensRenderTest, TheHallShowsTheTitleOverTheTable) {
    world.ui().ShowHallUI();
    world.ui().GuideScreen->Hide(); // the tutorial belongs to play
    world.seconds(0.5);
    plat::Image img = shot("hall.png");
    glm::ivec2 banner = centre("UIRoot/MainScreen/SafeArea/Banner");
    EXPECT_TRUE(near(img.at(60, banner.y), 0xFFF9F0, 20)) << glm::to_string(img.at(60, banner.y));
    EXPECT_GT(countNear(img, centre("UIRoot/MainScreen/SafeArea/Title"), 60, 0x3B3355), 2000);
    glm::ivec2 tap = centre("UIRoot/MainScreen/TapToStart");
    EXPECT_GT(brightness(img.at(tap.x - 190, tap.y)), 700); // the pill behind "Tap to start"
    glm::ivec2 drop = centre("UIRoot/MainScreen/SafeArea/Drop");
    EXPECT_TRUE(near(img.at(drop.x, drop.y - 30), 0x2EC4B6, 30)) << glm::to_string(img.at(drop.x, drop.y - 30));
}

} // namespace
} // namespace pipette
