/*
 * Adds the touch surface's class info to the global class registry.
 */
#include "platform/input/InputClasses.h"

#include "platform/input/UITouchSurface.h"
#include "platform/runtime/Reflection.h"

namespace plat {

void registerInputClasses() { ClassRegistry::global().add(UITouchSurface::staticClassInfo()); }

} // namespace plat
