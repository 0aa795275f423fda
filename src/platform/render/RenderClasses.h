#pragma once

namespace plat {

// Registers the rendering and particle component classes by name, for content.
void registerRenderClasses();

} // namespace plat
