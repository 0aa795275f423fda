#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
class MeshDrawer;
class ParticleEmitter;
} // namespace plat

namespace pipette {

// Sparkles that run along the border of a region that was just matched, in the border's
// colour. Spawned by the dropper once per border mesh; it removes itself after `lifetime`.
class EdgeFinishEffect : public plat::Component {
    PLAT_COMPONENT(EdgeFinishEffect, plat::Component)
public:
    std::vector<plat::Handle<plat::ParticleEmitter>> _shapeTargets;        // emit from the border mesh
    std::vector<plat::Handle<plat::ParticleEmitter>> _rendererMeshTargets; // draw particles as the border mesh
    float lifetime = 3.0f;
    float m_startTime = 0.0f;

    static void describe(plat::ClassBuilder<EdgeFinishEffect>& c);

    void SetMesh(plat::MeshDrawer* mr);
    // Gradient keys with no blue at all are the placeholders that take the border's colour; the
    // others keep their authored colour.
    static void SetColor(plat::ParticleEmitter& system, const glm::vec4& mc);

    void onStart() override;
    void onUpdate() override;
};

} // namespace pipette
