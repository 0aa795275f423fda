/*
 * Runs the registration function of each platform module in turn, so that a single call covers
 * rendering, UI, input, physics, animation, audio and the SDK.
 */
#include "platform/PlatformClasses.h"

#include "platform/anim/AnimClasses.h"
#include "platform/audio/AudioClasses.h"
#include "platform/input/InputClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/render/RenderClasses.h"
#include "platform/sdk/SdkClasses.h"
#include "platform/widgets/UiClasses.h"

namespace plat {

void registerPlatformClasses() {
    registerRenderClasses();
    registerUiClasses();
    registerInputClasses();
    registerPhysicsClasses();
    registerAnimClasses();
    registerAudioClasses();
    registerSdkClasses();
}

} // namespace plat
