/*
 * Starts the Facebook SDK through the current engine and activates the app: at once if the SDK is
 * already up, otherwise from FB_InitCallback.
 */
#include "analytics/remote/FBWrapper.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/SocialSdk.h"

namespace pipette {

void FBWrapper::Init() {
    // The vendor's SDK throws for a bad set-up; that must not take the game down.
    try {
        plat::SocialSdk& sdk = plat::Engine::current().service<plat::SocialSdk>();
        if (sdk.isInitialized()) {
            sdk.activateApp();
            return;
        }
        // The callback is static and captures nothing, so it stays valid even if this object is
        // gone when it runs.
        sdk.init(&FBWrapper::FB_InitCallback, [](bool) {});
    } catch (const std::exception& e) {
        plat::Log::warning(std::string("Facebook SDK: ") + e.what());
    }
}

void FBWrapper::FB_InitCallback() {
    plat::SocialSdk& sdk = plat::Engine::current().service<plat::SocialSdk>();
    // Being called back does not mean success, so the state is asked again.
    if (sdk.isInitialized()) {
        sdk.activateApp();
        plat::Log::info("Facebook SDK initialised; analytics: https://www.facebook.com/analytics/" + sdk.appId());
    } else {
        plat::Log::info("Failed to Initialize the Facebook SDK");
    }
}

} // namespace pipette
