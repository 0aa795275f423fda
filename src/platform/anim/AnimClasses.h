#pragma once

namespace plat {

// StateAnimator and ClipPlayer by name, for content.
void registerAnimClasses();

} // namespace plat
