#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
class ParticleEmitter;
} // namespace plat

namespace pipette {

// Recolours a set of particle systems, each through a material of its own so that systems
// sharing a material are not recoloured with it.
class ParticleModify : public plat::Component {
    PLAT_COMPONENT(ParticleModify, plat::Component)
public:
    std::vector<plat::Handle<plat::ParticleEmitter>> PsrColorNeedSets;

    static void describe(plat::ClassBuilder<ParticleModify>& c);

    void SetColor(const glm::vec4& c);

private:
    std::vector<bool> m_owned; // by index: that system already has its own material
};

} // namespace pipette
