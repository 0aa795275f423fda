#pragma once

namespace plat {

// Registers the engine's own component classes (renderers, UI widgets, animators...) by name.
void registerPlatformClasses();

} // namespace plat
