/*
 * Keeps the lists of enabled bodies and mesh shapes, and serves ray casts and the fixed step from
 * them. The lists hold plain pointers and own nothing, so what is added must be removed before it
 * goes. The constructor hooks step into the engine's physics phase; rayCast walks the shapes one
 * by one.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/MeshShape.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/runtime/Engine.h"

namespace plat {
namespace {
template <class T>
void removeFrom(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}
} // namespace

Physics::Physics(Engine& engine) : m_engine(engine) {
    engine.addPhaseHook(FramePhase::Physics, [this] { step(m_engine.time().fixedDeltaTime()); });
}

void Physics::add(MeshShape* shape) {
    if (std::find(m_shapes.begin(), m_shapes.end(), shape) == m_shapes.end()) m_shapes.push_back(shape);
}
void Physics::remove(MeshShape* shape) { removeFrom(m_shapes, shape); }
void Physics::add(PhysicsBody* body) {
    // A body listed twice would be moved twice in one step, so a repeated add does nothing.
    if (std::find(m_bodies.begin(), m_bodies.end(), body) == m_bodies.end()) m_bodies.push_back(body);
}
void Physics::remove(PhysicsBody* body) { removeFrom(m_bodies, body); }

std::optional<RayHit> Physics::rayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       uint32_t layerMask) const {
    float len = glm::length(direction);
    // The negated comparisons turn NaN away too; an infinite maxDistance passes.
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return std::nullopt;
    glm::vec3 dir = direction / len;
    std::optional<RayHit> best;
    float limit = maxDistance;
    for (MeshShape* s : m_shapes) {
        if (s->isDestroyed() || !s->isActiveAndEnabled()) continue;
        int layer = s->object().layer();
        // The range test comes first, as a shift by a negative count or by 32 is undefined.
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
        auto h = s->rayCast(origin, dir, limit);
        if (!h) continue;
        // A hit shortens the ray for the shapes after it: after one at 8, the next shape is asked
        // only up to 8, so the last hit found is the nearest.
        limit = h->distance;
        best = RayHit{h->point, h->distance, &s->object(), s, h->normal, h->triangle};
    }
    return best;
}

void Physics::step(float dt) {
    // A body's step runs no game code, so the list cannot change under the walk.
    for (PhysicsBody* b : m_bodies)
        if (!b->isDestroyed() && b->isActiveAndEnabled()) b->step(dt, m_gravity);
}

} // namespace plat
