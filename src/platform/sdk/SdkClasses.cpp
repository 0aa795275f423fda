#include "platform/sdk/SdkClasses.h"

#include "platform/runtime/Reflection.h"
#include "platform/sdk/TestAdScreen.h"

namespace plat {

void registerSdkClasses() { ClassRegistry::global().add(TestAdScreen::staticClassInfo()); }

} // namespace plat
