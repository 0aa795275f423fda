#include "platform/PlatformClasses.h"

#include "platform/anim/AnimClasses.h"
#include "platform/audio/AudioClasses.h"
#include "platform/core/Reflection.h"
#include "platform/input/InputClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/ui/UiClasses.h"

namespace plat {

void registerPlatformClasses() {
    registerUiClasses();
    registerInputClasses();
    registerPhysicsClasses();
    registerAnimClasses();
    registerAudioClasses();
}

} // namespace plat
