/*
 * Does nothing but register the list of border meshes; the component holds data and has no
 * behaviour.
 */
#include "core/effects/BorderColorSetter.h"

#include "platform/render/MeshDrawer.h"
#include "platform/runtime/ClassBuilder.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(BorderColorSetter)

void BorderColorSetter::describe(plat::ClassBuilder<BorderColorSetter>& c) {
    c.field("meshRenderers", &BorderColorSetter::meshRenderers);
}

} // namespace pipette
