#include "framework/ui/UIScreen.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(UIScreen)

} // namespace pipette
