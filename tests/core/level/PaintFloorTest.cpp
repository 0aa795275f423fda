/*
 * Checks the paint state of a floor region and the values it sends to its drawer, along with the
 * mesh component that builds the geometry for both floors and outlines. Activating a Region runs
 * the whole start-up: the mesh is built, the bounds are measured, and the start colour decides the
 * paint flags. Most checks then read the drawer's property block, because what is shown can differ
 * from the state the region holds. Time matters only for the fill tween, which runs as frames are
 * stepped.
 */
#include <gtest/gtest.h>

#include "core/capture/DynamicMesh.h"
#include "core/level/PaintFloor.h"
#include "platform/physics/MeshShape.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/MeshHolder.h"
#include "support/TestEngine.h"

using pipette::DynamicMesh;
using pipette::PaintFloor;

namespace {

const glm::vec4 kRed{0.9f, 0.2f, 0.2f, 1.0f};
const glm::vec4 kBlue{0.1f, 0.3f, 0.9f, 1.0f};

// A region as the level maker writes it: a 2 x 1 rectangle (half-extents 1, 0.01, 0.5) on an
// object at (3, 0, -2), with mesh holder, drawer, collider, stored mesh and paint.
struct Region {
    // Here origin is the colour the region must end up with, and current is the one it starts
    // with; the match flag compares the two.
    explicit Region(plat::Engine& engine, glm::vec4 origin, glm::vec4 current) {
        object = engine.createObject("Region");
        object->setActive(false); // fields first, then the life cycle, as a template does
        object->transform().setPosition({3, 0, -2});
        holder = object->addComponent<plat::MeshHolder>();
        drawer = object->addComponent<plat::MeshDrawer>();
        shape = object->addComponent<plat::MeshShape>();
        mesh = object->addComponent<DynamicMesh>();
        mesh->meshFilter = holder->handle<plat::MeshHolder>();
        mesh->meshRenderer = drawer->handle<plat::MeshDrawer>();
        mesh->vertices = {{-1, 0.02f, -0.5f}, {-1, 0.02f, 0.5f}, {1, 0.02f, 0.5f}, {1, 0.02f, -0.5f}};
        mesh->normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
        // Two triangles share the corners 0 and 2, which is why the built meshes are expected to
        // count 2.
        mesh->indices = {0, 1, 2, 0, 2, 3};
        floor = object->addComponent<PaintFloor>();
        floor->originPaintColor = origin;
        floor->currentPaintColor = current;
        object->setActive(true);
    }
    // Returns a property as last sent to the drawer. The fallback is -1 in every component, so a
    // value that was never sent cannot pass for a real 0.
    glm::vec4 shown(const char* name) const {
        plat::PropertyBlock b;
        drawer->getPropertyBlock(b);
        return b.getVector(name, glm::vec4(-1));
    }
    plat::SceneObject* object;
    plat::MeshHolder* holder;
    plat::MeshDrawer* drawer;
    plat::MeshShape* shape;
    DynamicMesh* mesh;
    PaintFloor* floor;
};

TEST(PaintFloor, ColoursAreEqualBelowTheSquaredThreshold) {
    // The measure is the sum of the squared differences over all four channels, alpha included:
    // 1e-4 in alpha alone gives 1e-8, well over the limit of 1e-10.
    struct Case {
        glm::vec4 a, b;
        bool same;
    } cases[] = {
        {kRed, kRed, true},
        {kRed, kRed + glm::vec4(5e-6f, 0, 0, 0), true},        // 2.5e-11 < 1e-10
        {kRed, kRed + glm::vec4(5e-6f, 5e-6f, 5e-6f, 0), true}, // 7.5e-11
        {kRed, kRed + glm::vec4(2e-5f, 0, 0, 0), false},        // 4e-10
        {PaintFloor::EmptyColor, glm::vec4(0, 0, 0, 1e-4f), false},
        {PaintFloor::EmptyColor, glm::vec4(0), true},
    };
    for (const Case& c : cases) EXPECT_EQ(PaintFloor::SameColor(c.a, c.b), c.same) << c.b.x << " " << c.b.w;
}

TEST(PaintFloor, StartStateFollowsTheStartColour) {
    pipette::test::TestEngine w;
    // The four regions cover the start cases: unpainted, painted in the wrong colour, painted in
    // the target colour, and one whose target is itself the empty colour. The last needs no paint
    // and therefore counts as matched although it is empty.
    Region empty(w.engine, kRed, PaintFloor::EmptyColor);
    Region wrong(w.engine, kRed, kBlue);
    Region done(w.engine, kRed, kRed);
    Region plain(w.engine, PaintFloor::EmptyColor, PaintFloor::EmptyColor);

    EXPECT_TRUE(empty.floor->NeedPaint);
    EXPECT_TRUE(empty.floor->IsEmpty);
    EXPECT_FALSE(empty.floor->IsMatch);
    EXPECT_FLOAT_EQ(empty.shown("_Radius").x, 0.1f) << "fill 0 sends minRadius";

    EXPECT_FALSE(wrong.floor->IsEmpty);
    EXPECT_FALSE(wrong.floor->IsMatch);
    EXPECT_EQ(wrong.shown("_Color"), kBlue);
    EXPECT_FLOAT_EQ(wrong.shown("_Radius").x, 1.0f) << "fill 1 sends maxRadius";

    EXPECT_TRUE(done.floor->IsMatch) << "a region that starts in its target colour is matched from the start";
    EXPECT_FALSE(plain.floor->NeedPaint);
    EXPECT_TRUE(plain.floor->IsMatch);
}

TEST(PaintFloor, MeshInfoGivesCentreAndDiameter) {
    pipette::test::TestEngine w;
    Region r(w.engine, kRed, PaintFloor::EmptyColor);
    // The shader value packs the world position into two components: x goes to x and z goes to y,
    // so (3, 0, -2) arrives as (3, -2).
    EXPECT_EQ(r.shown("_Center"), glm::vec4(3, -2, 0, 0)) << "world x and z of the bounds' centre";
    EXPECT_NEAR(r.shown("_BoundingCircleDiameter").x, 2.222727f, 1e-5f) << "largest half-extent is 1";

    r.floor->maxRadius = 0.8f;
    // Without the clamp, 1.7 would give 0.1 + 1.7 * 0.7 = 1.29; clamped to 1 it gives exactly
    // maxRadius.
    r.floor->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(r.shown("_Radius").x, 0.8f) << "the fill is clamped before it scales the radius";
    r.floor->SetFillAmount(0.5f);
    // The radius runs linearly from minRadius to maxRadius: 0.1 + 0.5 * (0.8 - 0.1) = 0.45.
    EXPECT_FLOAT_EQ(r.shown("_Radius").x, 0.45f);
}

TEST(PaintFloor, GoalLookLeavesTheStateAlone) {
    pipette::test::TestEngine w;
    Region r(w.engine, kRed, kBlue);
    // This changes only the colour sent to the drawer. Color and IsMatch keep following the real
    // paint, which is what lets SetCurrentColor bring the blue back.
    r.floor->SetOriginColor();
    EXPECT_EQ(r.shown("_Color"), kRed);
    EXPECT_EQ(r.floor->Color, kBlue);
    EXPECT_FALSE(r.floor->IsMatch);
    r.floor->SetCurrentColor();
    EXPECT_EQ(r.shown("_Color"), kBlue);
}

TEST(PaintFloor, NormalRotationRowsAndFillTween) {
    pipette::test::TestEngine w;
    Region r(w.engine, kRed, PaintFloor::EmptyColor);
    // glm stores matrices by column, so rows and columns are easily swapped. A quarter turn about
    // y tells them apart: row 0 is (0, 0, 1), while column 0 is (0, 0, -1).
    glm::mat4 m = glm::mat4_cast(plat::Transform::fromEuler({0, 90, 0}));
    r.floor->SetNormalRotation(m);
    glm::vec4 row0 = r.shown("_NormalRotation0");
    EXPECT_NEAR(row0.x, 0, 1e-6);
    EXPECT_NEAR(row0.z, 1, 1e-6) << "row 0 of a quarter turn about y takes z into x";
    EXPECT_EQ(row0.w, 0.0f);

    auto tween = r.floor->DoFillAmount(1.0f, 0.5f);
    // A linear ease makes the halfway value predictable: 15 frames are 0.25 s, half of the 0.5 s,
    // so the fill stands at 0.5.
    tween->setEase(plat::Ease::Linear);
    w.frames(15);
    EXPECT_NEAR(r.floor->FillAmount(), 0.5f, 1e-4);
    // At 35 frames the tween is past its 30, and the fill must rest exactly on the end value
    // without overshooting.
    w.frames(20);
    EXPECT_FLOAT_EQ(r.floor->FillAmount(), 1.0f);
}

TEST(DynamicMesh, BuildsDrawerAndColliderMeshAndColoursOutlines) {
    pipette::test::TestEngine w;
    Region r(w.engine, kRed, PaintFloor::EmptyColor);
    // No frame has been stepped yet: activating the object is enough to build the mesh for both
    // the drawer and the collider.
    ASSERT_TRUE(r.holder->get());
    EXPECT_EQ(r.holder->get()->name(), "Region");
    EXPECT_EQ(r.holder->get()->triangleCount(), 2);
    EXPECT_EQ(r.shape->triangleCount(), 2);
    EXPECT_FALSE(r.mesh->isOutline);

    // This object has the same mesh parts but no PaintFloor, and that absence is what makes it an
    // outline and sends its own colour to the drawer.
    plat::SceneObject* o = w.engine.createObject("Outline");
    o->setActive(false);
    auto* holder = o->addComponent<plat::MeshHolder>();
    auto* drawer = o->addComponent<plat::MeshDrawer>();
    auto* outline = o->addComponent<DynamicMesh>();
    outline->meshFilter = holder->handle<plat::MeshHolder>();
    outline->meshRenderer = drawer->handle<plat::MeshDrawer>();
    // Only vertices and indices are copied. The normals stay empty on purpose, so the four found
    // at the end, one per vertex, must have been calculated.
    outline->vertices = r.mesh->vertices;
    outline->indices = r.mesh->indices;
    outline->color = {0.2f, 0.1f, 0.3f, 1};
    o->setActive(true);
    EXPECT_TRUE(outline->isOutline) << "no PaintFloor on the object";
    plat::PropertyBlock b;
    drawer->getPropertyBlock(b);
    EXPECT_EQ(b.getColor("_Color"), outline->color);
    EXPECT_EQ(holder->get()->normals().size(), 4u) << "normals are recalculated when none are stored";
}

} // namespace
