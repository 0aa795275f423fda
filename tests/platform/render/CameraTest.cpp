/*
 * Checks that the camera's conversions between world points, screen points and rays agree with one
 * another and with the pixels really drawn. The fixture tests work with a display, whose size the
 * engine's Screen takes over at the start of a frame. The last test runs without one, and there
 * the camera takes its pixel size from Screen instead.
 */
#include "platform/widgets/Screen.h"
#include "support/RenderFixture.h"

using namespace plat;
using pipette::test::RenderFixture;
using pipette::test::near;

namespace {

class CameraTest : public RenderFixture {};

// Distance from p to the line of the ray.
float missBy(const Ray& r, glm::vec3 p) {
    // The cross product's length is the distance to the line only while the direction has length
    // 1, which the first test checks.
    return glm::length(glm::cross(p - r.origin, r.direction));
}

TEST_F(CameraTest, RayThroughTheScreenCentreHitsTheLookedAtPoint) {
    // Looking down at 45 degrees from (0, 10, -10) at the origin.
    Camera* cam = makeCamera({0, 10, -10}, {45, 0, 0});
    glm::vec2 centre = glm::vec2(cam->pixelSize()) * 0.5f;
    Ray ray = cam->screenPointToRay(centre);
    EXPECT_LT(missBy(ray, {0, 0, 0}), 1e-4f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Where it meets the table (y = 0).
    float t = -ray.origin.y / ray.direction.y;
    glm::vec3 hit = ray.point(t);
    EXPECT_NEAR(hit.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.z, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(ray.origin, cam->transform().position()), cam->nearClip, 1e-3f)
        << "the ray starts on the near plane";
}

TEST_F(CameraTest, ScreenPointsAndRaysAgreeAcrossTheScreen) {
    Camera* cam = makeCamera({1, 4, -6}, {30, -10, 0});
    cam->fieldOfView = 50.0f;
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(2, 0.5f, 1), glm::vec3(-1.5f, -0.3f, 3)}) {
        // The result carries depth in z. A ray needs just x and y, but screenToWorldPoint needs
        // the depth too to return to the same point.
        glm::vec3 s = cam->worldToScreenPoint(p);
        EXPECT_LT(missBy(cam->screenPointToRay(glm::vec2(s)), p), 1e-3f);
        EXPECT_NEAR(glm::distance(cam->screenToWorldPoint(s), p), 0.0f, 1e-3f);
    }
}

TEST_F(CameraTest, ProjectedPointIsWhereThePixelIsDrawn) {
    Camera* cam = makeCamera({0, 3, -4}, {35, 10, 0});
    MeshDrawer* marker =
        makeMesh("Marker", Mesh::cube(), material("Unlit", {1, 1, 0, 1}), {0.8f, 0.2f, 0.5f});
    marker->transform().setLocalScale(glm::vec3(0.15f));
    Image img = frame();
    glm::vec3 s = cam->worldToScreenPoint(marker->transform().position());
    EXPECT_TRUE(near(img.at(int(s.x), int(s.y)), {1, 1, 0, 1}));
    // The cube is small enough that 12 pixels to the right is already background, so a misplaced
    // projection would fail one of the two checks.
    EXPECT_TRUE(near(img.at(int(s.x) + 12, int(s.y)), {0, 0, 0, 1}));
    EXPECT_GT(s.z, 0.0f);
}

TEST_F(CameraTest, TheEngineScreenFollowsTheDisplay) {
    Screen& screen = engine->service<Screen>();
    makeCamera({0, 0, 0});
    EXPECT_EQ(screen.size(), glm::ivec2(kWidth, kHeight));
    screen.setSize(10, 10); // anything set meanwhile is put back at the next frame's start
    engine->runFrame();
    EXPECT_EQ(screen.size(), glm::ivec2(kWidth, kHeight));
}

TEST(CameraHeadlessTest, WithoutADisplayScreenPointsUseTheEngineScreen) {
    // A display left open by an earlier test would supply its own size and spoil what follows.
    ASSERT_EQ(Display::current(), nullptr);
    Engine engine;
    engine.service<Screen>().setSize(720, 1280);
    SceneObject* o = engine.createObject("Camera");
    auto* cam = o->addComponent<Camera>();
    EXPECT_EQ(cam->pixelSize(), glm::ivec2(720, 1280));
    // The point lies straight ahead of a camera at the origin, so it lands in the middle, 720 / 2
    // and 1280 / 2, with its distance of 5 as depth.
    glm::vec3 s = cam->worldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(s.x, 360.0f, 1e-3f);
    EXPECT_NEAR(s.y, 640.0f, 1e-3f);
    EXPECT_NEAR(s.z, 5.0f, 1e-5f);
    engine.runFrame(); // no GL is touched
    // Rendering with no display must return quietly and leave the camera registered as main.
    cam->render();
    EXPECT_EQ(Camera::main(), cam);
}

} // namespace
