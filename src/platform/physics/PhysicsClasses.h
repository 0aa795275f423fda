#pragma once

namespace plat {

// MeshShape and PhysicsBody by name, for content.
void registerPhysicsClasses();

} // namespace plat
