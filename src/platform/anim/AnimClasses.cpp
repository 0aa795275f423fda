/*
 * Adds the static class info of the two animation components to the global class registry.
 */
#include "platform/anim/AnimClasses.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/anim/StateAnimator.h"
#include "platform/runtime/Reflection.h"

namespace plat {

void registerAnimClasses() {
    ClassRegistry::global().add(StateAnimator::staticClassInfo());
    ClassRegistry::global().add(ClipPlayer::staticClassInfo());
}

} // namespace plat
