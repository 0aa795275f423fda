/*
 * Checks the text and level of what Logger writes, and the toast it adds while its static DEBUG
 * switch is on. The first test reads the captured lines straight away. The second builds an engine
 * per platform, logs once and then runs a frame, since the toast reaches the bridge on the UI
 * thread and not inside the Log call.
 */
#include <gtest/gtest.h>

#include "ads/mediator/Logger.h"
#include "ads/mediator/ToastMessage.h"
#include "platform/base/Log.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/JavaBridge.h"
#include "support/SdkTestEngine.h"

namespace {
using pipette::Logger;

TEST(Logger, WritesEveryKindOfLineWithThePrefixAtTheOrdinaryLevel) {
    plat::LogCapture log;
    Logger::Log("ShowBanner: AdMob_0");
    Logger::LogWarning(42);
    Logger::LogError(true);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].text, "[ads]ShowBanner: AdMob_0");
    EXPECT_EQ(log.lines()[1].text, "[ads]42");
    EXPECT_EQ(log.lines()[2].text, "[ads]True");
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, plat::LogLevel::Info);
}

TEST(Logger, InDebugItAlsoToastsOnAndroidOnly) {
    for (plat::DevicePlatform platform : {plat::DevicePlatform::Android, plat::DevicePlatform::Desktop}) {
        pipette::test::SdkTestEngine t;
        t.engine.service<plat::DeviceProfile>().setPlatform(platform);
        pipette::ToastMessage::Instance().Init();
        Logger::DEBUG = true;
        plat::LogCapture log;
        Logger::Log("ShowInterstitial-done:AdMob_1");
        // DEBUG is static and outlives the engine, so leaving it on would carry over into the next
        // platform's set-up and into later tests.
        Logger::DEBUG = false;
        auto& bridge = t.engine.service<plat::JavaBridge>();
        EXPECT_TRUE(bridge.toasts().empty()); // on the UI thread, later
        t.frames(1);
        const bool android = platform == plat::DevicePlatform::Android;
        EXPECT_EQ(bridge.toasts(), android ? std::vector<std::string>{"ShowInterstitial-done:AdMob_1"}
                                           : std::vector<std::string>{});
        EXPECT_EQ(log.contains(": Running on UI thread"), android);
    }
}

} // namespace
