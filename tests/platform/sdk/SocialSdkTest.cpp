/*
 * Steps an engine through the social SDK's start-up, with the "facebook" section deciding delay
 * and outcome. The completion callback tells only that init has ended, so isInitialized() must be
 * asked before activateApp() is of use.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/sdk/SocialSdk.h"
#include "support/SdkTestEngine.h"

namespace {
using plat::SocialSdk;
using pipette::test::SdkTestEngine;
using Json = nlohmann::json;

Json facebook(Json section) { return {{"facebook", section}}; }

TEST(SocialSdk, InitCompletesOnTheMainThreadAfterTheProfileDelay) {
    SdkTestEngine t(facebook({{"appId", "42"}, {"initSeconds", 0.5}}));
    auto& sdk = t.engine.service<SocialSdk>();
    int completions = 0;
    sdk.init([&] { ++completions; }, [](bool) {});
    // 0.5 s is 30 frames at 60 per second, so after 29 nothing may have happened yet.
    t.frames(29);
    EXPECT_FALSE(sdk.isInitialized());
    EXPECT_EQ(completions, 0);
    t.frames(1);
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_EQ(completions, 1);
    sdk.activateApp();
    EXPECT_EQ(sdk.activationCount(), 1);
    // Another second of frames shows that completion is not delivered again.
    t.frames(60);
    EXPECT_EQ(completions, 1);
}

TEST(SocialSdk, AFailingInitReportsNotInitialisedAndRefusesActivation) {
    SdkTestEngine t(facebook({{"appId", "42"}, {"initSeconds", 0}, {"initSucceeds", false}}));
    auto& sdk = t.engine.service<SocialSdk>();
    bool called = false;
    sdk.init([&] { called = true; }, [](bool) {});
    t.frames(1);
    // Completion is called for a failed init as well, so the call alone does not mean success.
    EXPECT_TRUE(called);
    EXPECT_FALSE(sdk.isInitialized());
    plat::LogCapture log;
    sdk.activateApp();
    EXPECT_EQ(sdk.activationCount(), 0);
    EXPECT_TRUE(log.contains(plat::LogLevel::Warning, "activateApp before the SDK is initialised"));
}

TEST(SocialSdk, InitWithoutAnAppIdThrowsLikeTheVendorsSdk) {
    SdkTestEngine t(facebook({{"initSeconds", 0}}));
    auto& sdk = t.engine.service<SocialSdk>();
    EXPECT_THROW(sdk.init([] {}, [](bool) {}), std::runtime_error);
    // A zero delay would finish within these frames, had the throwing init left anything
    // scheduled.
    t.frames(2);
    EXPECT_FALSE(sdk.isInitialized());
}

} // namespace
