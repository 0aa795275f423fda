/*
 * Casts physics rays at flat quads lying under a camera that looks straight down, and checks which
 * shape is hit, where and how far away. SetUp gives the Screen its size, then adds the camera and
 * two quads to the engine that a test's casts all share. Most casts go through castAt, which
 * projects a world point to the screen, turns that pixel back into a ray and passes it to Physics.
 * A few tests call rayCast directly, where they need a ray the camera would not give. Later steps
 * change layers, flags or meshes and cast again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/MeshShape.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshHolder.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/Screen.h"

namespace plat {
namespace {

// Two paint regions lying on the table (y = 0), each a 2 x 2 quad in its own space; the right
// one is moved, turned and stretched.
struct RayCastTest : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr; // looking straight down at the table from 10 units up; screen up is +z
    MeshShape* left = nullptr;
    MeshShape* right = nullptr;

    MeshShape* quad(const std::string& name, glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
        SceneObject* o = engine.createObject(name);
        o->transform().setLocalPosition(position);
        o->transform().setLocalEulerAngles(euler);
        o->transform().setLocalScale(scale);
        MeshShape* s = o->addComponent<MeshShape>();
        // The corners are in local space, so the transform alone places the shape. The first
        // triangle's edges give (2, 0, 0) x (2, 0, 2) = (0, -4, 0), a normal pointing down.
        s->setTriangles({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3});
        return s;
    }
    void SetUp() override {
        engine.service<Screen>().setSize(720, 1280);
        SceneObject* cam = engine.createObject("GameCamera");
        cam->transform().setPosition({0, 10, 0});
        cam->transform().setEulerAngles({90, 0, 0});
        camera = cam->addComponent<Camera>();
        left = quad("Left", {-1.5f, 0, 0}, {0, 0, 0}, {1, 1, 1});
        // Half sizes become 0.5 along local x and 1.5 along local z; the quarter turn about y
        // swaps them in world space, around the centre (2, 0, 1).
        right = quad("Right", {2, 0, 1}, {0, 90, 0}, {0.5f, 1, 1.5f}); // x in [0.5, 3.5], z in [0.5, 1.5]
    }
    // The tap path: the screen point of a world point, and the camera's ray back through it.
    Ray rayAt(glm::vec3 world) const { return camera->screenPointToRay(glm::vec2(camera->worldToScreenPoint(world))); }
    std::optional<RayHit> castAt(glm::vec3 world, float maxDistance = INFINITY, uint32_t mask = Physics::kDefaultLayers) {
        Ray r = rayAt(world);
        return engine.service<Physics>().rayCast(r.origin, r.direction, maxDistance, mask);
    }
};

TEST_F(RayCastTest, RayThroughScreenPointHitsTheRegionUnderIt) {
    glm::vec3 target(-1.0f, 0.0f, 0.5f);
    auto hit = castAt(target);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &left->object());
    EXPECT_NEAR(glm::distance(hit->point, target), 0.0f, 1e-4f);
    // Distance is counted from the ray's origin, which is not the camera's own position.
    EXPECT_NEAR(hit->distance, glm::distance(rayAt(target).origin, target), 1e-4f);
    // The winding points down, so a hit on the back reports its normal turned towards the ray.
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f); // facing the camera above
}

TEST_F(RayCastTest, TransformedShapeIsHitWhereItLies) {
    // Without the turn the quad would span x 1.5 to 2.5 and z -0.5 to 2.5, which misses the first
    // point and covers the second. Both results therefore depend on the rotation being applied.
    glm::vec3 inside(3.2f, 0.0f, 1.4f), outside(2.0f, 0.0f, 1.8f);
    auto hit = castAt(inside);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &right->object());
    EXPECT_NEAR(glm::distance(hit->point, inside), 0.0f, 1e-4f);
    EXPECT_FALSE(castAt(outside));
}

TEST_F(RayCastTest, NearestHitWinsAndMasksSkipLayers) {
    MeshShape* lid = quad("Lid", {-1.5f, 5, 0}, {0, 0, 0}, {1, 1, 1});
    // The line from the camera at (0, 10, 0) to this point is at (-0.6, 5, 0.1) halfway, still
    // inside the lid's x range of -2.5 to -0.5.
    glm::vec3 onLeft(-1.2f, 0, 0.2f);
    auto hit = castAt(onLeft);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &lid->object());
    EXPECT_NEAR(hit->point.y, 5.0f, 1e-4f);
    // The default mask leaves this layer out, so the same ray now passes through the lid;
    // kAllLayers brings it back.
    lid->object().setLayer(Physics::kIgnoreRaysLayer);
    EXPECT_EQ(castAt(onLeft)->object, &left->object());
    EXPECT_EQ(castAt(onLeft, INFINITY, Physics::kAllLayers)->object, &lid->object());
}

TEST_F(RayCastTest, DistanceLimitAndInactiveShapes) {
    glm::vec3 target(-1.0f, 0.0f, 0.5f);
    float d = glm::distance(rayAt(target).origin, target);
    EXPECT_FALSE(castAt(target, d - 0.01f));
    EXPECT_TRUE(castAt(target, d + 0.01f));
    left->object().setActive(false);
    EXPECT_FALSE(castAt(target));
    // Made active again first, so that the next miss can come from the disabled component alone.
    left->object().setActive(true);
    left->setEnabled(false);
    EXPECT_FALSE(castAt(target));
    // A zero direction gives no hit.
    EXPECT_FALSE(engine.service<Physics>().rayCast({0, 10, 0}, glm::vec3(0)));
}

TEST_F(RayCastTest, FrontOnlyShapesIgnoreTheirBack) {
    left->BothSides = false;
    // The quad's winding faces down (-y): from above the camera sees its back.
    EXPECT_FALSE(castAt({-1.0f, 0.0f, 0.5f}));
    // Going up from y = -3, the ray meets the front side after 3 units.
    auto below = engine.service<Physics>().rayCast({-1, -3, 0.5f}, {0, 1, 0});
    ASSERT_TRUE(below);
    EXPECT_NEAR(below->distance, 3.0f, 1e-5f);
}

TEST_F(RayCastTest, WithoutItsOwnMeshTheShapeUsesTheObjectsMesh) {
    SceneObject* o = engine.createObject("Region");
    o->transform().setPosition({0, 0, -3});
    auto mesh = std::make_shared<Mesh>("Region");
    mesh->setVertices({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}});
    mesh->setIndices({0, 1, 2, 0, 2, 3});
    o->addComponent<MeshHolder>()->setMesh(mesh);
    MeshShape* shape = o->addComponent<MeshShape>();
    // With no setTriangles call, the shape hands out the holder's mesh itself, not a copy.
    EXPECT_EQ(shape->collisionMesh(), mesh.get());
    auto hit = castAt({0.5f, 0, -3.5f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, o);
    // Edits to the mesh are seen by the next cast.
    mesh->setVertices({{-1, 0, -1}, {1, 0, -1}, {1, 0, -0.9f}, {-1, 0, -0.9f}});
    // The strip now ends at local z = -0.9, world z = -3.9, so the point at -3.5 lies beside it.
    EXPECT_FALSE(castAt({0.5f, 0, -3.5f}));
}

TEST_F(RayCastTest, BadIndicesAreDropped) {
    MeshShape* s = engine.createObject("Bad")->addComponent<MeshShape>();
    // Of seven indices, 0, 1, 2 form a good triangle, 0, 1, 7 points past the three vertices, and
    // the last 2 starts a triangle that never completes.
    s->setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(s->triangleCount(), 1);
}

} // namespace
} // namespace plat
