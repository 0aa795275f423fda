/*
 * Checks the simulated phone: its profile, the Java bridge, vibration, opened URLs and the state
 * dump. Tests take these services from an Engine and read back what they recorded, since no real
 * device is involved. The profile steers the others: its locale and platform decide what the
 * bridge answers. Refused input is checked by its log line or by its absence from the records.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/content/StateDump.h"
#include "platform/runtime/Engine.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/DeviceVibration.h"
#include "platform/system/JavaBridge.h"
#include "platform/system/UrlOpener.h"
#include "platform/widgets/Screen.h"
#include "support/TempFolder.h"

namespace plat {
namespace {

TEST(DeviceProfileTest, DefaultIsTheContentPhone) {
    Engine engine;
    const DeviceProfile& d = engine.service<DeviceProfile>();
    EXPECT_TRUE(d.isAndroid());
    EXPECT_EQ(d.screenSize(), glm::ivec2(1080, 2340));
    EXPECT_EQ(d.language(), "en");
    EXPECT_EQ(d.country(), "US");
    EXPECT_FALSE(d.packageId().empty());
    EXPECT_FALSE(d.model().empty());
    EXPECT_EQ(engine.service<Screen>().size(), glm::ivec2(1080, 2340)); // until a surface says otherwise
}

TEST(DeviceProfileTest, FileOverridesAndBadValuesKeepTheirDefaults) {
    pipette::test::TempFolder dir;
    // Mixes good fields with two bad ones: a negative displayScale and a packageId that is a
    // number.
    std::string file = dir.writeJson("iphone.json", {{"platform", "iPhone"},
                                                      {"model", "iPhone10,3"},
                                                      {"screen", {1125, 2436}},
                                                      {"locale", "fr_FR"},
                                                      {"displayScale", -1},
                                                      {"packageId", 7}});
    DeviceProfile d;
    std::string packageBefore = d.packageId();
    LogCapture log;
    // One bad field makes the result false, but the good fields are still applied, so false does
    // not mean that the profile is unchanged.
    EXPECT_FALSE(d.loadFile(file));
    EXPECT_TRUE(d.isIPhone());
    EXPECT_EQ(d.model(), "iPhone10,3");
    EXPECT_EQ(d.screenSize(), glm::ivec2(1125, 2436));
    EXPECT_EQ(d.country(), "FR");
    EXPECT_EQ(d.packageId(), packageBefore);
    EXPECT_GT(d.displayScale(), 0.0f);
    EXPECT_TRUE(log.contains(LogLevel::Error, "\"displayScale\" is not a positive number"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "\"packageId\" is not a string"));

    // A zero width, an unknown platform, a document that is not an object and text that does not
    // parse: each must fail with exactly one log line.
    for (const char* bad : {R"({"screen": [0, 100]})", R"({"platform": "Toaster"})", "[1]", "{oops"}) {
        std::string f = dir.write("bad.json", bad);
        LogCapture l;
        EXPECT_FALSE(d.loadFile(f)) << bad;
        EXPECT_EQ(l.lines().size(), 1u) << bad;
    }
    // The refused "Toaster" left the iPhone from the first file in place, so a failed load does
    // not reset the profile to its defaults.
    EXPECT_TRUE(d.isIPhone());
    EXPECT_FALSE(d.loadFile(dir.file("missing.json")));
}

struct BridgeTest : ::testing::Test {
    Engine engine;
    // Refers into engine, so engine must stay declared first.
    JavaBridge& bridge = engine.service<JavaBridge>();
};

TEST_F(BridgeTest, LocaleFollowsTheProfile) {
    JavaValue locale = bridge.callStatic("java.util.Locale", "getDefault");
    ASSERT_TRUE(locale.isObject());
    EXPECT_EQ(bridge.call(locale, "getCountry").asString(), "US");
    EXPECT_EQ(bridge.call(locale, "getLanguage").asString(), "en");
    bridge.release(locale);
    LogCapture log;
    // A released handle gives null and an error line, not the old object's answer.
    EXPECT_TRUE(bridge.call(locale, "getCountry").isNull());
    EXPECT_TRUE(log.contains(LogLevel::Error, "released"));
    // An empty locale leaves nothing to build a Locale from, so getDefault returns null.
    engine.service<DeviceProfile>().setLocale("");
    EXPECT_TRUE(bridge.callStatic("java.util.Locale", "getDefault").isNull());
}

TEST_F(BridgeTest, VibratorPluginDrivesTheMotorAndIsRecorded) {
    JavaValue plugin = bridge.callStatic(JavaBridge::kVibratorPluginClass, "GetInstance", {"VibratorAndroid"});
    ASSERT_TRUE(plugin.isObject());
    // The pattern alternates off and on times: wait 15 ms, then run for 30 ms, so the on time is
    // 30 and not 45. The -1 means no repeat.
    bridge.call(plugin, "SetVibrator", {std::vector<int64_t>{15, 30}, -1});
    const DeviceVibration& motor = engine.service<DeviceVibration>();
    ASSERT_EQ(motor.count(), 1);
    EXPECT_EQ(motor.records()[0].pattern, (std::vector<int64_t>{15, 30}));
    EXPECT_EQ(motor.totalOnMilliseconds(), 30);
    // GetInstance and SetVibrator were recorded, in that order. Arguments are kept as text: a
    // string keeps its quotes, and an array is written in brackets.
    ASSERT_EQ(bridge.calls().size(), 2u);
    EXPECT_TRUE(bridge.calls()[0].isStatic);
    EXPECT_EQ(bridge.calls()[0].args, (std::vector<std::string>{"\"VibratorAndroid\""}));
    EXPECT_EQ(bridge.calls()[1].member, "SetVibrator");
    EXPECT_EQ(bridge.calls()[1].args, (std::vector<std::string>{"[15, 30]", "-1"}));
    EXPECT_EQ(bridge.countCalls(JavaBridge::kVibratorPluginClass, "SetVibrator"), 1);
    LogCapture log;
    // A string where the array belongs is refused, so the motor's count stays at 1.
    bridge.call(plugin, "SetVibrator", {"15,30", -1});
    EXPECT_EQ(motor.count(), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "wrong kinds of arguments"));
}

TEST_F(BridgeTest, ToastOnTheUiThreadShowsAtTheFrameEnd) {
    JavaValue activity = bridge.getStatic(JavaBridge::kPlayerActivityClass, "currentActivity");
    JavaValue context = bridge.call(activity, "getApplicationContext");
    JavaValue shortLength = bridge.getStatic("android.widget.Toast", "LENGTH_SHORT");
    // The runnable is queued, not run here. It captures locals by reference, which works because
    // they outlive the runFrame call below.
    bridge.call(activity, "runOnUiThread", {JavaValue::runnable([&] {
                    JavaValue toast = bridge.callStatic("android.widget.Toast", "makeText", {context, "[ads]hello", shortLength});
                    bridge.call(toast, "show");
                })});
    // Nothing may show before the frame has run, even though the runnable was already handed over.
    EXPECT_TRUE(bridge.toasts().empty());
    LogCapture log;
    engine.runFrame();
    EXPECT_EQ(bridge.toasts(), (std::vector<std::string>{"[ads]hello"}));
    EXPECT_TRUE(log.contains("toast: [ads]hello"));
}

TEST_F(BridgeTest, NoJavaSideOffAndroid) {
    LogCapture log;
    // Shows that this call works on Android, so the null after the platform change below comes
    // from the platform alone.
    EXPECT_TRUE(bridge.callStatic("java.util.Locale", "getDefault").isObject());
    EXPECT_TRUE(bridge.callStatic("com.example.Nothing", "foo").isNull());
    // The class is known here and just the method is missing, which gives a different error from
    // an unknown class.
    EXPECT_TRUE(bridge.callStatic("java.util.Locale", "nope").isNull());
    EXPECT_TRUE(log.contains(LogLevel::Error, "class not found: com.example.Nothing"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "no static method java.util.Locale.nope"));
    engine.service<DeviceProfile>().setPlatform(DevicePlatform::IPhone);
    EXPECT_TRUE(bridge.callStatic("java.util.Locale", "getDefault").isNull());
    EXPECT_TRUE(log.contains(LogLevel::Error, "where there is no Java side"));
}

TEST(DeviceServices, UrlsAndVibrationsAreKept) {
    Engine engine;
    LogCapture log;
    engine.service<UrlOpener>().open("market://details?id=com.pipette.paint");
    // An empty URL is not recorded, so opened() holds one entry.
    engine.service<UrlOpener>().open("");
    EXPECT_EQ(engine.service<UrlOpener>().opened(), (std::vector<std::string>{"market://details?id=com.pipette.paint"}));
    EXPECT_TRUE(log.contains("open URL: market://details?id=com.pipette.paint"));
    DeviceVibration& motor = engine.service<DeviceVibration>();
    motor.vibrateDefault();
    // Off 0, on 10, off 20, on 30: this adds 40 ms of on time.
    motor.vibratePattern({0, 10, 20, 30}, -1);
    motor.vibratePattern({5, 25}, 2);  // repeat index past the pattern
    // A negative duration refuses the whole pattern. With the bad repeat index above also refused,
    // the count is 2: the default vibration and the first pattern.
    motor.vibratePattern({5, -25}, -1);
    EXPECT_EQ(motor.count(), 2);
    EXPECT_EQ(motor.totalOnMilliseconds(), DeviceVibration::kDefaultMilliseconds + 40);
}

TEST(DeviceServices, StateDumpShowsWhatThePhoneDid) {
    Engine engine;
    engine.service<DeviceProfile>();
    engine.service<UrlOpener>().open("https://example.com/store");
    engine.service<DeviceVibration>().vibratePattern({5, 25}, -1);
    nlohmann::json dump = engine.service<StateDumpSections>().dump(engine);
    EXPECT_EQ(dump["device"]["profile"]["platform"], "Android");
    EXPECT_EQ(dump["device"]["openedUrls"], nlohmann::json::array({"https://example.com/store"}));
    // Of the pattern 5, 25 the first number is the wait, so just 25 ms counts as on time.
    EXPECT_EQ(dump["device"]["vibration"]["onMilliseconds"], 25);
}

} // namespace
} // namespace plat
