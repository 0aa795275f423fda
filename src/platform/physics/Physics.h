#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <optional>
#include <vector>

namespace plat {

class Engine;
class MeshShape;
class PhysicsBody;
class SceneObject;

struct RayHit {
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    SceneObject* object = nullptr; // valid for the frame of the cast
    MeshShape* shape = nullptr;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    int triangle = -1;
};

// Ray casts against the enabled mesh shapes of active objects, and the fixed physics steps that
// move rigid bodies. Layer masks have one bit per object layer (0-31).
class Physics {
public:
    static constexpr int kIgnoreRaysLayer = 2;
    static constexpr uint32_t kDefaultLayers = ~(1u << kIgnoreRaysLayer);
    static constexpr uint32_t kAllLayers = ~0u;

    explicit Physics(Engine& engine);

    // The nearest hit along the ray; the direction need not be unit length (zero: no hit).
    std::optional<RayHit> rayCast(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  uint32_t layerMask = kDefaultLayers) const;

    glm::vec3 gravity() const { return m_gravity; }
    void setGravity(const glm::vec3& g) { m_gravity = g; }

    void add(MeshShape* shape);
    void remove(MeshShape* shape);
    void add(PhysicsBody* body);
    void remove(PhysicsBody* body);
    size_t shapeCount() const { return m_shapes.size(); }

    // One fixed step for every body; the physics phase calls it.
    void step(float dt);

private:
    std::vector<MeshShape*> m_shapes;
    std::vector<PhysicsBody*> m_bodies;
    glm::vec3 m_gravity{0.0f, -9.81f, 0.0f};
    Engine& m_engine;
};

} // namespace plat
