/*
 * Registers the marker component; the UICanvases walk computes the clip.
 */
#include "platform/widgets/UIClipRect.h"

#include "platform/runtime/ClassBuilder.h"

namespace plat {

PLAT_DEFINE_COMPONENT(UIClipRect)

} // namespace plat
