/*
 * Adds each render and particle component's class info to the global ClassRegistry, one by one, so
 * that content can name these classes. Drawer is added ahead of MeshDrawer, which derives from it.
 * A new component of this kind needs its own line here.
 */
#include "platform/render/RenderClasses.h"

#include "platform/particles/ParticleEmitter.h"
#include "platform/render/Camera.h"
#include "platform/render/EnvironmentProbe.h"
#include "platform/render/Light.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/SkinnedMeshDrawer.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/runtime/Reflection.h"

namespace plat {

void registerRenderClasses() {
    ClassRegistry& r = ClassRegistry::global();
    r.add(Camera::staticClassInfo());
    r.add(Light::staticClassInfo());
    r.add(MeshHolder::staticClassInfo());
    r.add(Drawer::staticClassInfo());
    r.add(MeshDrawer::staticClassInfo());
    r.add(SkinnedMeshDrawer::staticClassInfo());
    r.add(SpriteDrawer::staticClassInfo());
    r.add(EnvironmentProbe::staticClassInfo());
    r.add(ParticleEmitter::staticClassInfo());
}

} // namespace plat
