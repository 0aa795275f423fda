/*
 * Checks the settings pop-up, opened in each test by tapping the game screen's button. A toggle
 * stores the new setting, reports an analytics event, swaps the sprite and moves a knob; the sound
 * toggle also drives the listener volume. While the pop-up is up the time scale is 0, so game-time
 * waits stall while the toggles animate on real time. world.seconds() therefore still moves the
 * knobs but leaves the game clock where it was.
 */
#include <gtest/gtest.h>

#include "core/display/GameScreen.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/anim/StateAnimator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "rewards/hall/SettingScreen.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

// Waits in game time, so it stalls while the time scale is 0. The flag is held by reference and
// must outlive the routine.
plat::Routine RaiseAfterHalfASecond(bool& flag) {
    co_await plat::Seconds{0.5f};
    flag = true;
}

constexpr const char* kPanel = "UIRoot/Top/SettingScreen/Panel/";

class SettingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.settle());
        world.tap("UIRoot/GameScreen/TopBar/SafeArea/BtnSetting");
        screen = world.get<SettingScreen>("UIRoot/Top/SettingScreen");
        ASSERT_NE(screen, nullptr);
    }
    plat::AudioSystem& audio() { return world.engine().service<plat::AudioSystem>(); }
    // The knob rests at x = 26 when the row is on and at -26 when it is off.
    float knobX(const char* row) {
        return world.get<plat::UIRect>(std::string(kPanel) + row + "/Toggle/Knob")->anchoredPosition().x;
    }

    test::ScreensWorld world;
    SettingScreen* screen = nullptr;
};

// The toggle decides by the current volume, not by the stored setting. With volume 0.5 and sound
// stored as on, nothing is flipped, and the redraw then raises the volume to 1.
TEST_F(SettingScreenTest, TheSoundToggleFlipsOnlyAVolumeOfExactlyZeroOrOne) {
    struct Case {
        float volume;
        bool stored;
        float volumeAfter;
        bool storedAfter;
    };
    // Between 0 and 1 the toggle leaves the setting alone; redrawing the button then puts the
    // volume back on the stored setting.
    const Case cases[] = {{0.0f, false, 1.0f, true}, {1.0f, true, 0.0f, false}, {0.5f, true, 1.0f, true}, {0.5f, false, 0.0f, false}};
    // Counted from the present total, because one event is expected for each call, including those
    // that leave the setting unchanged.
    int events = world.designEvents("homepage:set:sound");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " stored " << c.stored);
        Game::User().SoundEnable.Value(c.stored);
        // Set after the stored value, so that the toggle meets exactly this volume whatever
        // storing the setting did to it.
        audio().setListenerVolume(c.volume);
        screen->ToggleSound();
        EXPECT_FLOAT_EQ(audio().listenerVolume(), c.volumeAfter);
        EXPECT_EQ(world.store().getInt("SoundEnable"), c.storedAfter ? 1 : 0);
        EXPECT_EQ(screen->SoundImage->sprite(), c.storedAfter ? "UI/Sprites/SoundOn" : "UI/Sprites/SoundOff");
        EXPECT_EQ(world.designEvents("homepage:set:sound"), ++events);
    }
}

TEST_F(SettingScreenTest, ThePopupFreezesGameTimeUntilItCloses) {
    world.frames(1);
    EXPECT_FLOAT_EQ(world.engine().time().timeScale(), 0.0f);
    const double frozenAt = world.engine().time().time();
    bool waited = false; // a game-time wait of the game under the pop-up
    // Started on the game screen beneath the pop-up, so it stands for the play that has to pause.
    world.ui().GameScreen->startRoutine(RaiseAfterHalfASecond(waited));
    world.seconds(2.0);
    EXPECT_DOUBLE_EQ(world.engine().time().time(), frozenAt);
    EXPECT_FALSE(waited);

    // The toggles still animate: they run on real time.
    world.tap(std::string(kPanel) + "SoundRow");
    world.seconds(0.3);
    EXPECT_EQ(screen->SoundAnim->currentState(), "On"); // a fresh install starts silent
    EXPECT_FLOAT_EQ(knobX("SoundRow"), 26.0f);

    world.tap(std::string(kPanel) + "BtnClose");
    EXPECT_EQ(world.ui().Top->transform().childCount(), 0);
    EXPECT_FLOAT_EQ(world.engine().time().timeScale(), 1.0f);
    // The wait still has its whole half second to go, as none of it passed during the freeze: 0.4
    // s is too short, and 0.4 + 0.2 = 0.6 s is enough.
    world.seconds(0.4);
    EXPECT_FALSE(waited);
    world.seconds(0.2);
    EXPECT_TRUE(waited);
    EXPECT_GT(world.engine().time().time(), frozenAt + 0.5);
}

TEST_F(SettingScreenTest, OpeningShowsTheStoredSettingsInTheirEndPoses) {
    world.seconds(0.1);
    EXPECT_EQ(screen->SoundAnim->currentState(), "Off");
    EXPECT_EQ(screen->VibratorAnim->currentState(), "On");
    // A normalized time of 1 or more means the clip is at its end: opening puts the toggles
    // straight into their final pose instead of playing the switch.
    EXPECT_GE(screen->SoundAnim->normalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(knobX("SoundRow"), -26.0f);
    EXPECT_FLOAT_EQ(knobX("VibrationRow"), 26.0f);
    EXPECT_EQ(screen->SoundImage->sprite(), "UI/Sprites/SoundOff");
    EXPECT_EQ(screen->VibratorImage->sprite(), "UI/Sprites/VibrateOn");
    EXPECT_FLOAT_EQ(audio().listenerVolume(), 0.0f);
}

TEST_F(SettingScreenTest, TheVibrationToggleStoresReportsAndAnimates) {
    world.tap(std::string(kPanel) + "VibrationRow");
    EXPECT_EQ(world.store().getInt("VibratorEnable"), 0);
    EXPECT_EQ(screen->VibratorImage->sprite(), "UI/Sprites/VibrateOff");
    EXPECT_EQ(world.designEvents("homepage:set:vibrate"), 1);
    EXPECT_EQ(screen->VibratorAnim->currentState(), "Off");
    // Unlike on opening, a tap plays the clip from the beginning, so the knob arrives at -26 only
    // after the wait below.
    EXPECT_LT(screen->VibratorAnim->normalizedTime(), 1.0f); // played from its start
    world.seconds(0.3);
    EXPECT_FLOAT_EQ(knobX("VibrationRow"), -26.0f);

    world.tap(std::string(kPanel) + "VibrationRow");
    EXPECT_EQ(world.store().getInt("VibratorEnable"), 1);
    EXPECT_EQ(world.designEvents("homepage:set:vibrate"), 2);
}

} // namespace
} // namespace pipette
