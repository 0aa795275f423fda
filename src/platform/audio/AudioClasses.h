#pragma once

namespace plat {

// SoundSource by name, for content.
void registerAudioClasses();

} // namespace plat
