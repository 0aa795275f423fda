/*
 * Fits a set of particle systems to one border mesh and destroys the object once its lifetime is
 * over. SetMesh moves the effect to the mesh, hands the mesh to the listed systems and has
 * SetColor tint their gradients. The lifetime counts from onStart, not from SetMesh.
 */
#include "core/effects/EdgeFinishEffect.h"

#include <cmath>

#include "core/capture/DynamicMesh.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/MeshHolder.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(EdgeFinishEffect)

void EdgeFinishEffect::describe(plat::ClassBuilder<EdgeFinishEffect>& c) {
    c.field("_shapeTargets", &EdgeFinishEffect::_shapeTargets)
        .field("_rendererMeshTargets", &EdgeFinishEffect::_rendererMeshTargets)
        .field("lifetime", &EdgeFinishEffect::lifetime)
        .field("m_startTime", &EdgeFinishEffect::m_startTime);
}

void EdgeFinishEffect::onStart() { m_startTime = static_cast<float>(engine().time().time()); }

void EdgeFinishEffect::onUpdate() {
    if (static_cast<float>(engine().time().time()) - m_startTime > lifetime) engine().destroy(&object());
}

void EdgeFinishEffect::SetMesh(plat::MeshDrawer* mr) {
    if (!mr) return;
    DynamicMesh* dm = mr->object().getComponent<DynamicMesh>();
    // A border without a DynamicMesh counts as white.
    glm::vec4 c = dm ? dm->color : glm::vec4(1.0f);
    plat::MeshHolder* filter = mr->object().getComponent<plat::MeshHolder>();
    if (!filter) return;
    transform().setPosition(filter->transform().position());
    for (const auto& h : _shapeTargets)
        if (plat::ParticleEmitter* system = h.get()) {
            system->setShapeMesh(filter->sharedMesh());
            SetColor(*system, c);
        }
    for (const auto& h : _rendererMeshTargets)
        if (plat::ParticleEmitter* system = h.get()) {
            system->setRenderMesh(filter->sharedMesh());
            SetColor(*system, c);
        }
}

void EdgeFinishEffect::SetColor(plat::ParticleEmitter& system, const glm::vec4& mc) {
    plat::Gradient g = system.colorOverLifetime;
    // A key of (1, 1, 0) is replaced, one of (1, 1, 0.2) stays. Once a colour with blue in it has
    // been written, a later call finds no placeholder left and changes nothing.
    for (auto& key : g.colorKeys)
        if (std::fabs(key.color.b) < 0.00001f) key.color = mc;
    system.colorOverLifetime = g;
}

} // namespace pipette
