/*
 * Expands PLAT_DEFINE_COMPONENT for PointerLog in one source file, outside the header.
 */
#include "platform/support/UiFixture.h"

namespace plattest {

PLAT_DEFINE_COMPONENT(PointerLog)

} // namespace plattest
