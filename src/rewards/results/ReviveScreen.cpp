#include "rewards/results/ReviveScreen.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(ReviveScreen)

} // namespace pipette
