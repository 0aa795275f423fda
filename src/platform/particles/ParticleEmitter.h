#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/particles/EmissionShape.h"
#include "platform/particles/Gradient.h"
#include "platform/particles/ParticleBurst.h"
#include "platform/particles/ParticleRandom.h"
#include "platform/particles/ParticleRange.h"
#include "platform/render/Asset.h"
#include "platform/render/Drawable.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/gl/GlBuffer.h"
#include "platform/runtime/Component.h"

namespace plat {

template <class T> class ClassBuilder;

enum class ParticleRenderMode { Billboard = 0, Mesh = 1 };
enum class SimulationSpace { Local = 0, World = 1 };

// Emits, moves and draws particles on game time (a time scale of 0 freezes them).
//
// One cycle lasts `duration`; while playing, each frame of game time dt:
//   frame k   bursts whose time falls in [t, t + dt) fire; rateOverTime x dt particles are due
//             (fractions carry over); then every particle ages by dt, falls by gravity x 9.81 x dt,
//             moves by its velocity; those past their lifetime disappear; t += dt
//   t passes duration: looping starts the next cycle (bursts fire again), otherwise emission
//             ends (isPlaying false) and the living particles finish their lives.
// stop() ends emission the same way; clear() removes the living particles. play(), stop() and
// clear() reach the emitters on child objects too unless told otherwise.
//
// Particles are drawn in one instanced draw: camera-facing squares of `startSize`, or copies of
// `renderMesh` scaled by it, coloured startColor x colorOverLifetime(age / lifetime).
class ParticleEmitter : public Component, public Drawable {
    PLAT_COMPONENT(ParticleEmitter, Component)
public:
    static void describe(ClassBuilder<ParticleEmitter>& c);

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;
    int maxParticles = 1000;
    ParticleRange lifetime{2.0f};
    ParticleRange startSpeed{2.0f};
    ParticleRange startSize{0.2f};
    glm::vec4 startColor{1.0f};
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    float gravity = 0.0f; // multiple of 9.81 units/s^2 pulling along world -y
    SimulationSpace simulationSpace = SimulationSpace::Local;
    EmitterShape shape = EmitterShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f; // cone, degrees
    Asset<Mesh> shapeMesh;
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    Asset<Mesh> renderMesh;
    Asset<Material> material; // the alpha-blended "Particle" default when empty
    int seed = 0;             // 0: a different sequence per emitter

    void play(bool withChildren = true);
    void stop(bool withChildren = true);
    void clear(bool withChildren = true);
    bool isPlaying() const { return m_playing; }
    // Emitting or still showing particles.
    bool isAlive() const { return m_playing || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    float cycleTime() const { return m_time; }
    void emit(int count);
    void simulate(float dt);

    void setShapeMesh(std::shared_ptr<Mesh> m) { shapeMesh = Asset<Mesh>(std::move(m)); }
    void setRenderMesh(std::shared_ptr<Mesh> m) { renderMesh = Asset<Mesh>(std::move(m)); }

    struct Particle {
        glm::vec3 position; // emitter space (Local) or world (World)
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
    };
    const std::vector<Particle>& particles() const { return m_particles; }
    // The colour particle i is drawn with now.
    glm::vec4 particleColor(const Particle& p) const;

    int drawLayer() const override;
    void collectDraws(const RenderView& view, std::vector<DrawItem>& out) override;
    void draw(RenderPass& pass, const DrawItem& item) override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    std::vector<ParticleEmitter*> targets(bool withChildren);
    Material* drawMaterial();
    const Mesh* drawMesh();

    std::vector<Particle> m_particles;
    ParticleRandom m_random;
    EmissionShape m_shape;
    float m_time = 0.0f;
    float m_due = 0.0f; // fractional particles owed by the rate
    bool m_playing = false;
    bool m_seeded = false;
    std::shared_ptr<Mesh> m_quad;
    GpuMesh m_geometry;
    GlBuffer m_instances{GlBuffer::Kind::Vertices};
    std::vector<float> m_instanceData;
};

} // namespace plat
