/*
 * Expands Probe's component definition macro in a source file, outside the header.
 */
#include "platform/anim/AnimTestSupport.h"

namespace plattest {

PLAT_DEFINE_COMPONENT(Probe)

} // namespace plattest
