/*
 * Defines the ReviveScreen component and adds no behaviour to it.
 */
#include "rewards/results/ReviveScreen.h"

#include "platform/runtime/ClassBuilder.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(ReviveScreen)

} // namespace pipette
