#include <gtest/gtest.h>

#include <string>

#include <glm/gtx/string_cast.hpp>

#include "ads/inspector/AdsInspectorView.h"
#include "ads/mediator/Ads.h"
#include "platform/debug/DevOverlay.h"
#include "platform/debug/DevPage.h"
#include "support/PixelChecks.h"
#include "support/RunCommand.h"
#include "support/ScreensWorld.h"
#include "support/TempFolder.h"

namespace pipette {
namespace {

using test::countNear;
using test::near;

constexpr unsigned kInspectorCoral = 0xFF7A59, kInspectorWhite = 0xFFFFFF, kInspectorDark = 0x101012;

// The interstitial's order as the inspector's page writes it.
std::string interstitialOrderText() {
    plat::DevPage page;
    AdsInspectorView::Fill(*Ads::Instance, page);
    return page.find("Placements")->rows.at(1).cells.at(2);
}

glm::ivec2 inspectorPixelOf(glm::vec2 p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

// The real game offscreen on the default phone, level 3, with the ads inspector open as
// --ad-inspector opens it: its window over the top of the screen, the interstitial's order
// written in it, the game in view and in reach below it, and the presses on it kept from the
// game. PIPETTE_SCREENSHOT_DIR keeps the picture (ad-inspector.png).
TEST(AdsInspectorScreen, TheOverlayShowsTheOrdersAboveTheGameAndKeepsItsTapsFromIt) {
    test::ScreensWorld world(3, true);
    ASSERT_TRUE(world.opened) << "no OpenGL ES context for offscreen rendering";
    ASSERT_TRUE(world.settle());
    const glm::ivec2 reset = world.centre("UIRoot/GameScreen/BottomBar/BtnReset");
    const char* settings = "UIRoot/GameScreen/TopBar/SafeArea/BtnSetting";
    plat::DevOverlay& overlay = world.engine().service<plat::DevOverlay>();
    overlay.open(AdsInspectorView::kName);
    world.frames(2);
    const plat::Image img = world.shot("ad-inspector.png");

    ASSERT_TRUE(overlay.windowRect());
    const plat::ScreenRect window = *overlay.windowRect();
    const std::string order = interstitialOrderText();
    ASSERT_TRUE(overlay.textRect(order)) << order;
    const plat::ScreenRect text = *overlay.textRect(order);
    EXPECT_TRUE(window.contains(text.min) && window.contains(text.max));
    // The order's letters, light on the dark table.
    const glm::ivec2 c = inspectorPixelOf(text.center()), half = inspectorPixelOf(text.size() * 0.5f);
    int light = 0, dark = 0;
    for (int y = c.y - half.y; y <= c.y + half.y; ++y)
        for (int x = c.x - half.x; x <= c.x + half.x; ++x) {
            light += near(img.at(x, y), kInspectorWhite, 60) ? 1 : 0;
            dark += test::brightness(img.at(x, y)) < 200 ? 1 : 0;
        }
    EXPECT_GT(light, 2000) << "no letters where the order is written";
    EXPECT_GT(dark, 4 * light) << "the order is not on the window's ground";
    // The window's own ground along its left edge and over the settings button; the game below.
    const glm::ivec2 edge = inspectorPixelOf({window.min.x + 6.0f, window.center().y});
    EXPECT_TRUE(near(img.at(edge.x, edge.y), kInspectorDark, 20)) << glm::to_string(img.at(edge.x, edge.y));
    const glm::ivec2 gear = world.centre(settings);
    EXPECT_FALSE(near(img.at(gear.x, gear.y), kInspectorWhite, 60)) << "the settings button shows through";
    EXPECT_TRUE(near(img.at(reset.x - 70, reset.y), kInspectorCoral)) << glm::to_string(img.at(reset.x - 70, reset.y));

    // A tap on the window is the overlay's; the reset button below it is still the player's.
    world.tap(settings);
    EXPECT_EQ(world.find("UIRoot/Top/SettingScreen"), nullptr) << "the tap went through the overlay";
    const int resets = world.play().ResetCount;
    world.tap("UIRoot/GameScreen/BottomBar/BtnReset");
    EXPECT_EQ(world.play().ResetCount, resets + 1);
    ASSERT_TRUE(world.settle());
    EXPECT_TRUE(overlay.key(plat::DevOverlay::kToggleKey));
    world.tap(settings);
    EXPECT_NE(world.find("UIRoot/Top/SettingScreen"), nullptr);
}

// The command line's --ad-inspector opens it in the real binary, offscreen too, so a screenshot
// shows it: where the window stands the picture is the window's dark ground.
TEST(AdsInspectorScreen, TheFlagOpensItForAnOffscreenScreenshot) {
    test::TempFolder folder;
    const std::string shot = folder.file("inspector.png");
    const test::CommandResult run = test::runCommand(
        std::string(PIPETTE_BINARY) + " --headless --render offscreen --seed 1 --level 3 --frames 60 --ad-inspector" +
        " --data-dir '" + folder.file("data") + "' --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::optional<plat::Image> img = plat::Image::readFile(shot);
    ASSERT_TRUE(img);
    // Down the window's left edge, well inside it, from under its title bar to its middle.
    int ground = 0;
    for (int y = img->height() - 200; y > img->height() / 2; y -= 50) ground += near(img->at(30, y), kInspectorDark, 20) ? 1 : 0;
    EXPECT_GE(ground, 15);
}

} // namespace
} // namespace pipette
