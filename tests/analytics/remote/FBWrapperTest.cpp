/*
 * Runs FBWrapper against the engine's social SDK, whose app id, start-up time and success come
 * from the profile's facebook section. Init only starts the SDK; success or failure arrives in a
 * later frame, so the tests run time or frames before they check activation. An SDK that throws is
 * the exception, as its warning is there as soon as Init returns.
 */
#include <gtest/gtest.h>

#include "analytics/remote/FBWrapper.h"
#include "platform/base/Log.h"
#include "platform/sdk/SocialSdk.h"
#include "support/SdkTestEngine.h"

namespace {
using pipette::FBWrapper;
using pipette::test::SdkTestEngine;
using Json = nlohmann::json;

Json facebook(Json section) { return {{"facebook", section}}; }

TEST(FBWrapper, InitialisesTheSdkAndActivatesTheAppWhenItIsReady) {
    SdkTestEngine t(facebook({{"appId", "1234"}, {"initSeconds", 0.25}}));
    auto& sdk = t.engine.service<plat::SocialSdk>();
    plat::LogCapture log;
    FBWrapper().Init();
    EXPECT_TRUE(sdk.initPending());
    t.runSeconds(0.25);
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_EQ(sdk.activationCount(), 1);
    EXPECT_TRUE(log.contains(plat::LogLevel::Info, "https://www.facebook.com/analytics/1234"));
    // Once the SDK runs, a later Init only reports the activation again.
    FBWrapper().Init();
    // This is a new FBWrapper, so it can only know from the SDK itself that start-up is already
    // done.
    EXPECT_EQ(sdk.activationCount(), 2);
}

TEST(FBWrapper, AFailedInitIsReported) {
    SdkTestEngine t(facebook({{"appId", "1234"}, {"initSeconds", 0}, {"initSucceeds", false}}));
    plat::LogCapture log;
    FBWrapper().Init();
    t.frames(1);
    EXPECT_TRUE(log.contains("Failed to Initialize the Facebook SDK"));
    EXPECT_EQ(t.engine.service<plat::SocialSdk>().activationCount(), 0);
}

TEST(FBWrapper, AnSdkThatThrowsIsCaughtAndLoggedAsAWarning) {
    SdkTestEngine t(facebook(Json::object())); // no app id
    plat::LogCapture log;
    EXPECT_NO_THROW(FBWrapper().Init());
    EXPECT_TRUE(log.contains(plat::LogLevel::Warning, "app id"));
}

} // namespace
