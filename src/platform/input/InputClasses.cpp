#include "platform/input/InputClasses.h"

#include "platform/runtime/Reflection.h"
#include "platform/input/UITouchSurface.h"

namespace plat {

void registerInputClasses() { ClassRegistry::global().add(UITouchSurface::staticClassInfo()); }

} // namespace plat
