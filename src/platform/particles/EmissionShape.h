#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace plat {

class Mesh;
class ParticleRandom;

enum class EmitterShape { Sphere = 0, Cone = 1, Mesh = 2 };

// Where in emitter space a new particle starts and which way it flies:
//   Sphere  anywhere inside the radius, outwards from the centre;
//   Cone    on the base disc of the radius, along +z tilted outwards up to the angle at the rim;
//   Mesh    on the mesh's surface (triangles chosen by area), along the surface normal.
class EmissionShape {
public:
    struct Sample {
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
    };
    // A Mesh shape without a usable mesh emits from the centre, straight along +z.
    Sample sample(EmitterShape shape, float radius, float angleDegrees, const Mesh* mesh,
                  ParticleRandom& rng);

private:
    void indexMesh(const Mesh& mesh);
    const Mesh* m_mesh = nullptr;
    uint64_t m_version = 0;
    std::vector<float> m_cumulativeArea; // per triangle
};

} // namespace plat
