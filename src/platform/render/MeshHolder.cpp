/*
 * Exposes the holder's mesh to content as the reflected field "mesh".
 */
#include "platform/render/MeshHolder.h"

#include "platform/runtime/ClassBuilder.h"

namespace plat {

PLAT_DEFINE_COMPONENT(MeshHolder)

void MeshHolder::describe(ClassBuilder<MeshHolder>& c) {
    c.field("mesh", &MeshHolder::mesh);
}

} // namespace plat
