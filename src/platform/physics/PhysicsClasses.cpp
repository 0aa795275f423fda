/*
 * Adds the class infos of the two physics components to the global registry, before content can
 * name them.
 */
#include "platform/physics/PhysicsClasses.h"

#include "platform/physics/MeshShape.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/runtime/Reflection.h"

namespace plat {

void registerPhysicsClasses() {
    ClassRegistry::global().add(MeshShape::staticClassInfo());
    ClassRegistry::global().add(PhysicsBody::staticClassInfo());
}

} // namespace plat
