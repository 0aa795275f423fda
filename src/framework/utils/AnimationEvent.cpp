#include "framework/utils/AnimationEvent.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(AnimationEvent)

} // namespace pipette
