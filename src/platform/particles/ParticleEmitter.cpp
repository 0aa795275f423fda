/*
 * Runs a particle system on the CPU and draws it with one instanced call. Each update, simulate
 * decides how many particles are due and has emit append them, then ages and moves the whole list;
 * collectDraws and draw later read that same list. Playing only controls automatic emission:
 * particles already alive keep moving after a stop, and emit works at any time. The random
 * generator is seeded on the first emit and continues from there, so the order of random draws
 * determines what a seeded emitter looks like.
 */
#include "platform/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderPass.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderView.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {
namespace {
constexpr float kGravity = 9.81f;
// Shared by all emitters whose seed is 0; each steps it once at its first emit, so their sequences
// depend on the order in which they start emitting.
uint32_t g_nextSeed = 0x1234567u;
} // namespace

PLAT_DEFINE_COMPONENT(ParticleEmitter)

void ParticleEmitter::describe(ClassBuilder<ParticleEmitter>& c) {
    c.field("playOnAwake", &ParticleEmitter::playOnAwake)
        .field("looping", &ParticleEmitter::looping)
        .field("duration", &ParticleEmitter::duration)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("startSpeed", &ParticleEmitter::startSpeed)
        .field("startSize", &ParticleEmitter::startSize)
        .field("startColor", &ParticleEmitter::startColor)
        .field("rateOverTime", &ParticleEmitter::rateOverTime)
        .field("bursts", &ParticleEmitter::bursts)
        .field("gravity", &ParticleEmitter::gravity)
        .field("simulationSpace", &ParticleEmitter::simulationSpace)
        .field("shape", &ParticleEmitter::shape)
        .field("shapeRadius", &ParticleEmitter::shapeRadius)
        .field("shapeAngle", &ParticleEmitter::shapeAngle)
        .field("shapeMesh", &ParticleEmitter::shapeMesh)
        .field("colorOverLifetimeEnabled", &ParticleEmitter::colorOverLifetimeEnabled)
        .field("colorOverLifetime", &ParticleEmitter::colorOverLifetime)
        .field("renderMode", &ParticleEmitter::renderMode)
        .field("renderMesh", &ParticleEmitter::renderMesh)
        .field("material", &ParticleEmitter::material)
        .field("seed", &ParticleEmitter::seed);
}

void ParticleEmitter::onCreate() {
    // Starts this emitter alone, so playOnAwake here does not start emitters on child objects.
    if (playOnAwake) play(false);
}

void ParticleEmitter::onEnable() {
    engine().service<RenderSystem>().add(this);
}
void ParticleEmitter::onDisable() {
    engine().service<RenderSystem>().remove(this);
}
void ParticleEmitter::onUpdate() {
    simulate(engine().time().deltaTime());
}

std::vector<ParticleEmitter*> ParticleEmitter::targets(bool withChildren) {
    if (!withChildren) return {this};
    return object().getComponentsInChildren<ParticleEmitter>(true);
}

void ParticleEmitter::play(bool withChildren) {
    for (ParticleEmitter* e : targets(withChildren)) {
        // An emitter that is already playing is not restarted. A stopped one begins a new cycle at
        // time 0, and its living particles stay.
        if (e->m_playing) continue;
        e->m_playing = true;
        e->m_time = 0.0f;
        e->m_due = 0.0f;
    }
}

void ParticleEmitter::stop(bool withChildren) {
    for (ParticleEmitter* e : targets(withChildren))
        e->m_playing = false;
}

void ParticleEmitter::clear(bool withChildren) {
    for (ParticleEmitter* e : targets(withChildren))
        e->m_particles.clear();
}

void ParticleEmitter::emit(int count) {
    // Seeded at the first particle, so a seed set in code after creation still counts.
    if (!m_seeded) {
        m_random.reseed(seed != 0 ? static_cast<uint32_t>(seed)
                                  : (g_nextSeed = g_nextSeed * 1664525u + 1013904223u));
        m_seeded = true;
    }
    glm::mat4 toWorld = transform().localToWorld();
    // The 3x3 part leaves out the translation, which must not affect velocities; rotation and
    // scale still do.
    glm::mat3 turn = glm::mat3(toWorld);
    // Particles beyond maxParticles are dropped, not postponed: with 990 alive and a limit of
    // 1000, a burst of 30 adds 10.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
        EmissionShape::Sample s = m_shape.sample(shape, shapeRadius, shapeAngle, shapeMesh.get(), m_random);
        Particle p;
        p.position = s.position;
        // Shape, speed, lifetime and size take their random numbers in this order; changing it
        // changes the particles a given seed produces.
        p.velocity = s.direction * startSpeed.at(m_random.value());
        if (simulationSpace == SimulationSpace::World) {
            p.position = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
            p.velocity = turn * p.velocity;
        }
        p.age = 0.0f;
        // The lower limit keeps the division by lifetime in particleColor valid.
        p.lifetime = std::max(lifetime.at(m_random.value()), 1e-3f);
        p.size = startSize.at(m_random.value());
        m_particles.push_back(p);
    }
}

void ParticleEmitter::simulate(float dt) {
    if (dt <= 0.0f) return;
    if (m_playing) {
        float cycle = std::max(duration, 1e-3f);
        float t = m_time, end = m_time + dt;
        // The window includes its start and excludes its end, so a burst on a frame boundary fires
        // in one frame only.
        for (const ParticleBurst& b : bursts)
            if (b.time >= t && b.time < end) emit(b.count);
        // At 10 per second and dt = 0.016, 0.16 is added per frame; the seventh frame reaches
        // 1.12, emits one particle and keeps 0.12.
        m_due += rateOverTime * dt;
        int n = static_cast<int>(m_due);
        m_due -= static_cast<float>(n);
        emit(n);
        m_time = end;
        if (m_time >= cycle) {
            if (looping) {
                // With a cycle of 5, a step from 4.9 to 5.2 wraps to 0.2. Bursts before 0.2 fire
                // here, and the next frame's window starts at 0.2, so they are not repeated.
                m_time = std::fmod(m_time, cycle);
                for (const ParticleBurst& b : bursts) // the new cycle's early bursts
                    if (b.time < m_time) emit(b.count);
            } else {
                m_playing = false;
            }
        }
    }
    // Gravity pulls along world -y; in local space that is the inverse-turned world down.
    glm::vec3 fall(0.0f, -gravity * kGravity * dt, 0.0f);
    // The inverse also cancels the object's scale, so the pull has the same world strength once
    // the model matrix is applied. Without gravity the inverse is skipped.
    if (simulationSpace == SimulationSpace::Local && gravity != 0.0f)
        fall = glm::inverse(glm::mat3(transform().localToWorld())) * fall;
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the list but changes its
            // order. The index stays put because the particle moved here has not been stepped yet.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * dt;
        ++i;
    }
}

glm::vec4 ParticleEmitter::particleColor(const Particle& p) const {
    if (!colorOverLifetimeEnabled) return startColor;
    return startColor * colorOverLifetime.evaluate(p.age / p.lifetime);
}

int ParticleEmitter::drawLayer() const {
    return object().layer();
}

Material* ParticleEmitter::drawMaterial() {
    if (material.value) return material.get();
    return engine().service<RenderSystem>().defaultMaterial("Particle").get();
}

const Mesh* ParticleEmitter::drawMesh() {
    if (renderMode == ParticleRenderMode::Mesh && renderMesh && !renderMesh->indices().empty())
        return renderMesh.get();
    // Also reached in Mesh mode when the render mesh is missing or has no indices. The quad is
    // created once and kept, and draw recognises it by its pointer.
    if (!m_quad) m_quad = Mesh::quad();
    return m_quad.get();
}

void ParticleEmitter::collectDraws(const RenderView& view, std::vector<DrawItem>& out) {
    if (m_particles.empty()) return;
    DrawItem it;
    it.owner = this;
    it.material = drawMaterial();
    it.queue = it.material->queue();
    // The emitter is measured as a whole from its object's position, so its particles are not
    // sorted among themselves.
    it.distance = glm::length(transform().position() - view.position);
    out.push_back(it);
}

void ParticleEmitter::draw(RenderPass& pass, const DrawItem&) {
    const Mesh* mesh = drawMesh();
    if (!m_geometry.sync(*mesh)) return;
    // Eight floats per particle: position and size, then colour. The strides and offsets of the
    // two attributes below must match this layout.
    m_instanceData.resize(m_particles.size() * 8);
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const Particle& p = m_particles[i];
        glm::vec4 c = particleColor(p);
        float* f = &m_instanceData[i * 8];
        f[0] = p.position.x, f[1] = p.position.y, f[2] = p.position.z, f[3] = p.size;
        f[4] = c.r, f[5] = c.g, f[6] = c.b, f[7] = c.a;
    }
    m_geometry.bind();
    m_instances.upload(m_instanceData.data(), m_instanceData.size() * sizeof(float), true);
    m_geometry.vertexArray().attribute(m_instances, SlotInstanceA, 4, 8 * sizeof(float), 0, true);
    m_geometry.vertexArray().attribute(m_instances, SlotInstanceB, 4, 8 * sizeof(float), 4 * sizeof(float),
                                       true);
    // World particles were already transformed in emit, so applying the object's matrix again
    // would move them twice.
    pass.setModel(simulationSpace == SimulationSpace::Local ? transform().localToWorld() : glm::mat4(1.0f));
    // The fallback quad is drawn as a billboard even in Mesh mode.
    pass.program()->set("u_billboard",
                        renderMode == ParticleRenderMode::Billboard || mesh == m_quad.get() ? 1.0f : 0.0f);
    m_geometry.drawInstanced(static_cast<int>(m_particles.size()));
    pass.countDraw();
}

} // namespace plat
