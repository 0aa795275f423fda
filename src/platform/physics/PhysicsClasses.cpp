#include "platform/physics/PhysicsClasses.h"

#include "platform/runtime/Reflection.h"
#include "platform/physics/MeshShape.h"
#include "platform/physics/PhysicsBody.h"

namespace plat {

void registerPhysicsClasses() {
    ClassRegistry::global().add(MeshShape::staticClassInfo());
    ClassRegistry::global().add(PhysicsBody::staticClassInfo());
}

} // namespace plat
