/*
 * Renders levels offscreen and reads pixels back to check what the player would see. The
 * GoalCapture tests look at the goal pictures: a world point on a region is found by ray cast,
 * projected through the capture camera and compared with the region's colours. They also check
 * that a capture restores the regions, the frame and the dropper it touched. The RegionShader test
 * reads the game display instead and follows the paint disc as it grows over a region.
 */
#include "support/PuzzleWorld.h"

#include "core/capture/TopViewCapturer.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/PropertyBlock.h"
#include "support/LevelRows.h"

namespace pipette::test {
namespace {

// The house: the wall starts red and wants tan; the first well holds brown and wants nothing;
// the picture is framed.
constexpr int kWall = 3;
constexpr int kWell = 8;

class GoalCapture : public ::testing::Test {
protected:
    // Settling the level already leaves both goal pictures filled, so a test can read them without
    // asking for a capture. The world owns the capturer and the camera; the raw pointers are valid
    // only as long as it lives.
    void SetUp() override {
        world = std::make_unique<PuzzleWorld>(levelRowA("Level10_House"), RenderMode::Offscreen);
        ASSERT_TRUE(world->started) << "no offscreen surface";
        ASSERT_TRUE(world->settle());
        capturer = world->play().TopViewCapturer.get();
        ASSERT_TRUE(capturer);
        camera = capturer->myCamera.get();
        ASSERT_TRUE(camera && camera->target() && capturer->TopViewWithFrame);
    }

    // The centre of the region's biggest top face that nothing covers, seen straight from above
    // (small faces of a fan sit against the rim, under the outline).
    glm::vec3 visiblePoint(int region) {
        PaintFloor& floor = world->region(region);
        auto* holder = floor.object().getComponent<plat::MeshHolder>();
        const plat::Transform& t = holder->transform();
        const auto& v = holder->get()->vertices();
        const auto& idx = holder->get()->indices();
        auto& physics = world->engine().service<plat::Physics>();
        float best = 0.0f;
        glm::vec3 found(0.0f);
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            glm::vec3 a = v[idx[i]], b = v[idx[i + 1]], c = v[idx[i + 2]];
            // The cross product's length is twice the triangle's area, which is enough for
            // comparing sizes. The ratio of n.y to that length tells how flat the face lies: (0,
            // 2, 0) passes, (2, 0, 0) is a wall. Taking the absolute value makes the winding order
            // irrelevant. A triangle without area is skipped, as 0 is not above the starting best.
            glm::vec3 n = glm::cross(b - a, c - a);
            float area = glm::length(n);
            if (area <= best || std::abs(n.y) < 0.9f * area) continue; // smaller, or a wall
            glm::vec3 p = t.transformPoint((a + b + c) / 3.0f);
            // The ray starts 5 units above the face and falls straight down, so anything lying
            // over the region is hit first. The best area is raised only after this test, so a
            // large covered face cannot shut out a smaller visible one.
            auto hit = physics.rayCast(p + glm::vec3(0, 5, 0), glm::vec3(0, -1, 0));
            if (hit && hit->object == &floor.object()) {
                best = area;
                found = p;
            }
        }
        // ASSERT macros need a void function, so the failure is only recorded here and the caller
        // goes on with the origin as its point.
        if (best == 0.0f) ADD_FAILURE() << "region " << region << " is covered everywhere";
        return found;
    }
    // The point has to lie within the camera's view. Channels are scaled from 0..255 to 0..1, so a
    // full alpha of 255 comes out as exactly 1 and can be compared for equality.
    glm::vec4 pixel(plat::Image& img, glm::vec3 world) {
        glm::vec3 s = camera->worldToScreenPoint(world);
        glm::u8vec4 c = img.at(static_cast<int>(s.x), static_cast<int>(s.y));
        return glm::vec4(c) / 255.0f;
    }
    // Alpha is left out; only the colour counts.
    static float distance(glm::vec4 a, glm::vec4 b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

    std::unique_ptr<PuzzleWorld> world;
    TopViewCapturer* capturer = nullptr;
    plat::Camera* camera = nullptr;
};

TEST_F(GoalCapture, ShowsTheTargetColoursWithAndWithoutTheFrame) {
    plat::Image withFrame = capturer->TopViewWithFrame->readPixels();
    plat::Image bare = camera->target()->readPixels();
    ASSERT_GT(bare.width(), 0);

    glm::vec3 wall = visiblePoint(kWall);
    PaintFloor& w = world->region(kWall);
    // The first check asks which of the two colours is nearer, the second how near. Both are
    // needed, since a wrong colour could still be nearer to the target than to the start.
    for (plat::Image* img : {&withFrame, &bare}) {
        glm::vec4 c = pixel(*img, wall);
        EXPECT_LT(distance(c, w.originPaintColor), distance(c, w.currentPaintColor))
            << "the wall shows its target, not its start colour";
        EXPECT_LT(distance(c, w.originPaintColor), 0.12f);
    }
    glm::vec4 well = pixel(bare, visiblePoint(kWell));
    EXPECT_GT(std::min({well.r, well.g, well.b}), 0.75f) << "a region that needs no paint comes out clean";

    // This point lies on the frame's border, outside the picture itself: transparent in the bare
    // capture and opaque in the framed one.
    glm::vec3 moulding(2.3f, 0.1f, 0.0f);
    EXPECT_EQ(pixel(bare, moulding).a, 0.0f) << "no frame in the bare capture";
    EXPECT_EQ(pixel(withFrame, moulding).a, 1.0f);
    glm::vec3 beyond(0.0f, 0.0f, 3.45f); // past the frame: the table is not photographed
    EXPECT_EQ(pixel(withFrame, beyond).a, 0.0f);
}

TEST_F(GoalCapture, PutsEverythingBackAndLeavesTheDropperOut) {
    PaintFloor& wall = world->region(kWall);
    // The point is found while the dropper is still elsewhere; once moved over the wall it could
    // block the ray and the face would count as covered.
    glm::vec3 point = visiblePoint(kWall);
    // The pixels are copied out now because the next capture draws into the same target.
    plat::Image before = camera->target()->readPixels();
    world->dropper().transform().setPosition({point.x, 0.0f, point.z});
    plat::SceneObject* frame = world->play().Frame.get();

    capturer->Capture(false);
    plat::Image after = camera->target()->readPixels();
    // The lighting sways a little between the two pictures; the dropper's red bulb would not.
    EXPECT_LT(distance(pixel(after, point), pixel(before, point)), 0.08f) << "the dropper over the wall is hidden";

    EXPECT_EQ(wall.Color, wall.currentPaintColor) << "the start state is back";
    EXPECT_FALSE(wall.IsEmpty);
    EXPECT_FALSE(wall.IsMatch);
    // The colour is held twice, in the region's field and in the drawer's property block, so both
    // have to be restored. Checking the field alone would miss a region that is still drawn in its
    // target colour.
    plat::PropertyBlock block;
    wall.object().getComponent<plat::MeshDrawer>()->getPropertyBlock(block);
    EXPECT_EQ(block.getColor("_Color"), wall.currentPaintColor);
    EXPECT_TRUE(world->region(kWell).Color == world->region(kWell).currentPaintColor);
    EXPECT_TRUE(world->dropper().object().activeSelf());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_FALSE(camera->enabled()) << "the capture camera stays off between captures";
}

TEST(RegionShader, PaintShowsInsideTheDiscOnly) {
    PuzzleWorld w(1, RenderMode::Offscreen);
    ASSERT_TRUE(w.started);
    ASSERT_TRUE(w.settle());
    PaintFloor& ball = w.region(1);
    const glm::vec4 red = ball.originPaintColor;
    plat::Camera& camera = *w.play().GameCamera;
    glm::vec3 centre = ball.object().transform().position();
    glm::vec3 edge = centre + glm::vec3(0.9f, 0.03f, 0.0f); // inside the ball, near its rim
    // A frame is run before reading, so that colour, centre and fill changes made just before are
    // in the picture.
    auto look = [&](glm::vec3 p) {
        w.frames(1);
        plat::Image img = w.session->display()->readPixels();
        glm::vec3 s = camera.worldToScreenPoint(p);
        return glm::vec4(img.at(static_cast<int>(s.x), static_cast<int>(s.y))) / 255.0f;
    };
    auto near = [](glm::vec4 a, glm::vec4 b, float tol) { return glm::length(glm::vec3(a - b)) < tol; };

    glm::vec4 emptyCentre = look(centre);
    EXPECT_GT(std::min({emptyCentre.r, emptyCentre.g, emptyCentre.b}), 0.75f) << "an empty region looks like clean canvas";

    ball.SetColor(red);
    ball.SetCenter(centre);
    // At 0.3 the disc covers the centre but not the point 0.9 to the side. The tolerance for "not
    // red" is 0.3 against 0.15 for "red", so the edge must be clearly unpainted and not just
    // slightly off.
    ball.SetFillAmount(0.3f);
    EXPECT_TRUE(near(look(centre), red, 0.15f)) << "paint inside the disc";
    EXPECT_FALSE(near(look(edge), red, 0.3f)) << "no paint outside it yet";
    ball.SetFillAmount(1.0f);
    EXPECT_TRUE(near(look(edge), red, 0.15f)) << "a full disc covers the region";
}

} // namespace
} // namespace pipette::test
