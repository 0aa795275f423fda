#pragma once

namespace plat {

// UITouchSurface by name, for content.
void registerInputClasses();

} // namespace plat
