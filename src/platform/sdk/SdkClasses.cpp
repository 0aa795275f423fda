/*
 * Puts the class info of the test ad screen and the rate prompt into the global registry.
 */
#include "platform/sdk/SdkClasses.h"

#include "platform/runtime/Reflection.h"
#include "platform/sdk/RatePrompt.h"
#include "platform/sdk/TestAdScreen.h"

namespace plat {

void registerSdkClasses() {
    ClassRegistry& r = ClassRegistry::global();
    r.add(TestAdScreen::staticClassInfo());
    r.add(RatePrompt::staticClassInfo());
}

} // namespace plat
