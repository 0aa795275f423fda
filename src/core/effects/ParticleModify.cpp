/*
 * Gives each listed particle system a copy of its material on the first colouring and recolours
 * that same copy from then on.
 */
#include "core/effects/ParticleModify.h"

#include "platform/content/Resources.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/Material.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(ParticleModify)

void ParticleModify::describe(plat::ClassBuilder<ParticleModify>& c) {
    c.field("PsrColorNeedSets", &ParticleModify::PsrColorNeedSets);
}

void ParticleModify::SetColor(const glm::vec4& c) {
    // Only added entries start as false, so earlier flags survive. They go by index, so the list
    // must keep its order after the first call.
    m_owned.resize(PsrColorNeedSets.size(), false);
    for (size_t i = 0; i < PsrColorNeedSets.size(); ++i) {
        plat::ParticleEmitter* system = PsrColorNeedSets[i].get();
        if (!system) continue;
        if (!m_owned[i]) {
            std::shared_ptr<plat::Material> base =
                system->material ? system->material.value
                                 : plat::Material::withShader(engine().service<plat::Resources>(), "Particle");
            // With no material to copy, the system is skipped and its flag stays false, so the
            // next call tries again.
            if (!base) continue;
            system->material = plat::Asset<plat::Material>(base->copy());
            m_owned[i] = true;
        }
        system->material->setColor(c);
    }
}

} // namespace pipette
