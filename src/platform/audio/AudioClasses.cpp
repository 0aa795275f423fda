/*
 * Hands the sound component's reflection data to the global class registry in one call.
 */
#include "platform/audio/AudioClasses.h"

#include "platform/audio/SoundSource.h"
#include "platform/runtime/Reflection.h"

namespace plat {

void registerAudioClasses() { ClassRegistry::global().add(SoundSource::staticClassInfo()); }

} // namespace plat
