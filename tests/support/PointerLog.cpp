/*
 * The source-file half of the component macro pair PointerLog's header opens.
 */
#include "support/PointerLog.h"

namespace pipette::test {

PLAT_DEFINE_COMPONENT(PointerLog)

} // namespace pipette::test
