/*
 * Drives the static Vibrator calls on a test engine whose Java bridge and vibration service record
 * what reaches them, then checks those records. The fixture puts one VibratorAndroid in the scene
 * first, and its m_isVibratoring flag carries the spacing of medium shakes: false after one goes
 * out, true again when enough game time has run. Tests therefore move time by running frames. The
 * last test covers the settings button, which flips the stored VibratorEnable value and swaps its
 * icon.
 */
#include <gtest/gtest.h>

#include "device/haptics/Vibrator.h"
#include "device/haptics/VibratorAndroid.h"
#include "device/haptics/VibratorButton.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/store/KeyValueStore.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/DeviceVibration.h"
#include "platform/system/JavaBridge.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIImage.h"
#include "support/ProfileWorld.h"

namespace pipette {
namespace {

class VibratorTest : public ::testing::Test {
protected:
    VibratorTest() {
        // The first VibratorAndroid to be created becomes VibratorAndroid::Instance, so each test
        // starts with this one in place.
        auto* object = engine.createObject("VibratorAndroid");
        android = object->addComponent<VibratorAndroid>();
    }
    plat::JavaBridge& bridge() { return engine.service<plat::JavaBridge>(); }
    const std::vector<plat::DeviceVibration::Record>& motor() { return engine.service<plat::DeviceVibration>().records(); }
    // Runs whole frames at 60 per second. Adding 0.5 rounds to the nearest frame, so 0.1 gives 6
    // frames and 0.2 gives 12 even if the product falls a hair short.
    void seconds(double s) { world.world.frames(static_cast<int>(s * 60.0 + 0.5)); }

    test::ProfileWorld world;
    // Bound to a member of world, so world has to be declared above it.
    plat::Engine& engine = world.engine;
    VibratorAndroid* android = nullptr;
};

TEST_F(VibratorTest, LightShakesCloserThanTheSpacingAreDropped) {
    struct Case {
        double gap;
        int expected;
    };
    // After 6 frames the second shake is still inside the spacing and is dropped; after 12 frames
    // it goes out.
    for (const Case& c : {Case{0.1, 1}, Case{0.2, 2}}) {
        SCOPED_TRACE(c.gap);
        // Both cases share one fixture, so without this the second would also count the first
        // one's record.
        engine.service<plat::DeviceVibration>().clear();
        seconds(1.0); // well past any earlier spacing
        Vibrator::VibratorMedium();
        seconds(c.gap);
        Vibrator::VibratorMedium();
        EXPECT_EQ(static_cast<int>(motor().size()), c.expected);
        for (auto& r : motor()) EXPECT_EQ(r.pattern, (std::vector<int64_t>{15, 30}));
    }
}

TEST_F(VibratorTest, EveryPluginCallAsksForAFreshInstanceByTheObjectName) {
    Vibrator::VibratorMedium();
    Vibrator::VibratorDraw();
    ASSERT_EQ(bridge().calls().size(), 4u);
    // The calls come in pairs, GetInstance and then SetVibrator, so 0 and 2 are the fetches and i
    // + 1 is the use that follows each.
    for (size_t i : {0u, 2u}) {
        const auto& get = bridge().calls()[i];
        EXPECT_TRUE(get.isStatic);
        EXPECT_EQ(get.className, plat::JavaBridge::kVibratorPluginClass);
        EXPECT_EQ(get.member, "GetInstance");
        // Arguments are recorded as text, which is why the string keeps its quotes and the
        // patterns below are bracketed lists.
        EXPECT_EQ(get.args, (std::vector<std::string>{"\"VibratorAndroid\""}));
        EXPECT_EQ(bridge().calls()[i + 1].member, "SetVibrator");
    }
    EXPECT_EQ(bridge().calls()[1].args, (std::vector<std::string>{"[15, 30]", "-1"}));
    EXPECT_EQ(bridge().calls()[3].args, (std::vector<std::string>{"[5, 25]", "-1"}));
    // Two different results show that the plugin instance is not kept from one call to the next.
    EXPECT_NE(bridge().calls()[0].result, bridge().calls()[2].result);
}

TEST_F(VibratorTest, DrawBuzzesOnEveryCallHoweverClose) {
    // No frame runs between these calls, so a spacing like that of the medium shake would leave a
    // single record.
    for (int i = 0; i < 3; ++i) Vibrator::VibratorDraw();
    ASSERT_EQ(motor().size(), 3u);
    for (auto& r : motor()) EXPECT_EQ(r.pattern, (std::vector<int64_t>{5, 25}));
}

TEST_F(VibratorTest, TheSettingOffSilencesEveryKind) {
    Game::User().VibratorEnable.Value(false);
    Vibrator::VibratorMedium();
    Vibrator::VibratorDraw();
    Vibrator::Vibrate();
    EXPECT_TRUE(motor().empty());
    // A medium shake silenced by the setting does not start the spacing.
    EXPECT_TRUE(android->m_isVibratoring);

    Game::User().VibratorEnable.Value(true);
    Vibrator::Vibrate();
    ASSERT_EQ(motor().size(), 1u);
    EXPECT_TRUE(motor()[0].pattern.empty()); // the device's default one-shot
}

TEST_F(VibratorTest, FrozenGameTimeHoldsTheRearmUntilTimeRunsAndTheSpacingHasPassed) {
    engine.time().setTimeScale(0.0f);
    Vibrator::VibratorMedium();
    EXPECT_EQ(motor().size(), 1u); // sent at once, frozen or not
    // These 120 frames are far more than the spacing needs, but at time scale 0 they add no game
    // time.
    seconds(2.0);
    Vibrator::VibratorMedium();
    EXPECT_EQ(motor().size(), 1u);
    EXPECT_FALSE(android->m_isVibratoring);

    engine.time().setTimeScale(1.0f);
    // The count starts from where the freeze left it: 0.1 s is too short, and the next 0.1 s
    // completes the wait.
    seconds(0.1);
    EXPECT_FALSE(android->m_isVibratoring);
    seconds(0.1);
    EXPECT_TRUE(android->m_isVibratoring);
    Vibrator::VibratorMedium();
    EXPECT_EQ(motor().size(), 2u);
}

TEST_F(VibratorTest, OffAndroidALightShakeStillSpacesButSendsNothing) {
    engine.service<plat::DeviceProfile>().setPlatform(plat::DevicePlatform::IPhone);
    Vibrator::VibratorMedium();
    Vibrator::VibratorDraw();
    // The flag has dropped although nothing was sent, so the spacing does not depend on the
    // platform.
    EXPECT_FALSE(android->m_isVibratoring);
    EXPECT_TRUE(bridge().calls().empty());
    EXPECT_TRUE(motor().empty());
    seconds(0.2);
    EXPECT_TRUE(android->m_isVibratoring);
}

TEST_F(VibratorTest, ALaterVibratorAndroidRemovesItselfAndTheFirstSurvivesSceneLoads) {
    auto* second = engine.createObject("VibratorAndroid")->addComponent<VibratorAndroid>();
    // No frame has run yet, so the duplicate is removed while it is being added.
    EXPECT_TRUE(second->object().isDestroyed());
    EXPECT_EQ(VibratorAndroid::Instance.get(), android);
    EXPECT_TRUE(android->object().keptAcrossLoads());
}

TEST_F(VibratorTest, TogglingTheButtonTwiceRestoresTheStoredSettingAndItsIcon) {
    auto* object = engine.createObject("VibrationToggle");
    auto* image = object->addComponent<plat::UIImage>();
    auto* button = object->addComponent<plat::UIButton>();
    auto* toggle = object->addComponent<VibratorButton>();
    toggle->img = image->handle<plat::UIImage>();
    toggle->onSprite = "UI/Sprites/VibrateOn";
    toggle->offSprite = "UI/Sprites/VibrateOff";
    // The sprites are set before this first frame, by the end of which the toggle shows the icon
    // for the stored setting, on in a fresh profile.
    world.world.frames(1);
    EXPECT_EQ(image->sprite(), "UI/Sprites/VibrateOn");

    button->click();
    EXPECT_EQ(world.store().getInt("VibratorEnable"), 0);
    EXPECT_EQ(image->sprite(), "UI/Sprites/VibrateOff");
    button->click();
    EXPECT_EQ(world.store().getInt("VibratorEnable"), 1);
    EXPECT_EQ(image->sprite(), "UI/Sprites/VibrateOn");
}

} // namespace
} // namespace pipette
