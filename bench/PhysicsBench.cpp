/*
 * Times single ray casts against 100 triangle meshes, with rays aimed across the table and with
 * one that points away from it. Both benchmarks build the same Table and call its engine's physics
 * service directly, without running a frame. The aimed rays come from a fixed seed and are drawn
 * before the loop, so runs are comparable.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "platform/base/Log.h"
#include "platform/physics/MeshShape.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Engine.h"

namespace {

// A picture of 100 regions on the table, each a 10 x 10 grid of quads (200 triangles) in its
// own space, placed in a 10 x 10 layout and turned a little so the boxes do not line up.
struct Table {
    plat::Engine engine;
    Table() {
        plat::Log::setQuiet(true);
        std::vector<glm::vec3> vertices;
        std::vector<uint32_t> indices;
        // 11 x 11 points from -0.5 to 0.5, stored with x running fastest; the index formula below
        // relies on that order.
        for (int z = 0; z <= 10; ++z)
            for (int x = 0; x <= 10; ++x) vertices.emplace_back(x * 0.1f - 0.5f, 0.0f, z * 0.1f - 0.5f);
        for (uint32_t z = 0; z < 10; ++z)
            for (uint32_t x = 0; x < 10; ++x) {
                // One row further is + 11. For z = 2, x = 3, a is 25 and the triangles are 25, 36,
                // 26 and 26, 36, 37.
                uint32_t a = z * 11 + x;
                indices.insert(indices.end(), {a, a + 11, a + 1, a + 1, a + 11, a + 12});
            }
        for (int i = 0; i < 100; ++i) {
            plat::SceneObject* o = engine.createObject("Region" + std::to_string(i));
            // Region 37 lands in column 7, row 3, at x = 2.5, z = -1.5, turned by 259 % 30 = 19
            // degrees.
            o->transform().setLocalPosition({(i % 10) - 4.5f, 0.0f, (i / 10) - 4.5f});
            o->transform().setLocalEulerAngles({0.0f, static_cast<float>(i * 7 % 30), 0.0f});
            o->addComponent<plat::MeshShape>()->setTriangles(vertices, indices);
        }
    }
};

void BM_RayCastHundredMeshes(benchmark::State& state) {
    Table table;
    plat::Physics& physics = table.engine.service<plat::Physics>();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spread(-5.0f, 5.0f);
    std::vector<glm::vec3> targets(256);
    for (auto& t : targets) t = {spread(rng), 0.0f, spread(rng)};
    const glm::vec3 eye(0.0f, 12.0f, -6.0f);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The mask wraps the index over the 256 targets, which works because 256 is a power of
        // two.
        auto hit = physics.rayCast(eye, targets[i++ & 255] - eye);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RayCastHundredMeshes);

void BM_RayCastMiss(benchmark::State& state) {
    Table table;
    plat::Physics& physics = table.engine.service<plat::Physics>();
    // Starts above the meshes and points up, so it cannot hit.
    for (auto _ : state) benchmark::DoNotOptimize(physics.rayCast({0, 12, -6}, {0, 1, 0}));
}
BENCHMARK(BM_RayCastMiss);

} // namespace
