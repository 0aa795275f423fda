#include "platform/input/InputClasses.h"

#include "platform/core/Reflection.h"
#include "platform/input/UITouchSurface.h"

namespace plat {

void registerInputClasses() { ClassRegistry::global().add(UITouchSurface::staticClassInfo()); }

} // namespace plat
