#include "platform/PlatformClasses.h"

#include "platform/core/Reflection.h"
#include "platform/render/RenderClasses.h"

namespace plat {

void registerPlatformClasses() { registerRenderClasses(); }

} // namespace plat
