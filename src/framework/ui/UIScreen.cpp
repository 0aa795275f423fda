/*
 * Supplies the component definition of UIScreen, which registers no fields or methods.
 */
#include "framework/ui/UIScreen.h"

#include "platform/runtime/ClassBuilder.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(UIScreen)

} // namespace pipette
