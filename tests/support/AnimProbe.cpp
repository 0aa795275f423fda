/*
 * The source-file half of the component macro pair AnimProbe's header opens.
 */
#include "support/AnimProbe.h"

namespace pipette::test {

PLAT_DEFINE_COMPONENT(AnimProbe)

} // namespace pipette::test
