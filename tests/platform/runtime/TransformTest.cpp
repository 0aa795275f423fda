/*
 * Checks scene transforms against poses worked out by hand: how a child's world pose follows from
 * its parent's, how Euler angles become quaternions and come back, and how the object tree answers
 * lookups, reordering and reparenting. The pose and tree tests build their objects in a fresh
 * TestEngine, while the Euler test needs only the static conversions. Vectors are compared
 * component by component with a tolerance, because the results carry float rounding.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "support/TestEngine.h"

namespace plat {
namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, WorldPoseComposesScaleRotationAndPosition) {
    pipette::test::TestEngine w;
    SceneObject* parent = w.engine.createObject("Parent");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    parent->transform().setLocalScale(glm::vec3(2.0f));
    SceneObject* child = w.engine.createObject("Child", &parent->transform());
    Transform& c = child->transform();
    c.setLocalPosition({1, 0, 0});
    // Scaled to (2, 0, 0), turned 90 degrees about y to (0, 0, -2), moved by the parent.
    expectNear(c.position(), {10, 0, -2});
    expectNear(c.forward(), {1, 0, 0});
    expectNear(c.lossyScale(), glm::vec3(2.0f));
    expectNear(c.inverseTransformPoint(c.position()), {0, 0, 0});

    c.setPosition({10, 4, 0});
    // The world offset from the parent is (0, 4, 0). The turn about y leaves it alone and the
    // parent's scale of 2 halves it, hence 2.
    expectNear(c.localPosition(), {0, 2, 0});
    c.setEulerAngles({0, 90, 0});
    expectNear(c.localEulerAngles(), {0, 0, 0});

    // Reparenting keeps the world pose unless told to keep the local one.
    SceneObject* other = w.engine.createObject("Other");
    other->transform().setLocalPosition({0, 0, 5});
    glm::vec3 world = c.position();
    // The child's scale of 2 came from the old parent and the new one has scale 1, so to keep the
    // world pose the local scale has to take it over.
    c.setParent(&other->transform());
    expectNear(c.position(), world);
    expectNear(c.lossyScale(), glm::vec3(2.0f));
    c.setParent(&parent->transform(), false);
    expectNear(c.localPosition(), world - glm::vec3(0, 0, 5));
}

TEST(TransformTest, EulerAnglesTurnAboutZThenXThenY) {
    glm::vec3 e(30, 40, 50);
    glm::quat expected = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                         glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 0, 1));
    glm::quat q = Transform::fromEuler(e);
    // q and -q are the same rotation, so only the size of the dot product counts.
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-6f);
    // z first: (1, 0, 0) turned 90 about z is (0, 1, 0); then 90 about x is (0, 0, 1).
    expectNear(Transform::fromEuler({90, 0, 90}) * glm::vec3(1, 0, 0), {0, 0, 1});

    struct Case {
        glm::vec3 in, out;
    };
    const Case cases[] = {
        {{30, 40, 50}, {30, 40, 50}},
        {{-10, 0, 0}, {350, 0, 0}},   // read back in [0, 360)
        {{0, 370, 0}, {0, 10, 0}},
        {{19.8f, 0, 0}, {19.8f, 0, 0}},
        {{90, 30, 0}, {90, 30, 0}},   // looking straight down: y carries the turn
    };
    // The tolerance is in degrees here and wider than the default, as each angle passes through a
    // quaternion and back.
    for (const Case& c : cases) expectNear(Transform::toEuler(Transform::fromEuler(c.in)), c.out, 2e-3f);
}

TEST(TransformTest, HierarchyQueries) {
    pipette::test::TestEngine w;
    SceneObject* root = w.engine.createObject("Root");
    SceneObject* a = w.engine.createObject("A", &root->transform());
    SceneObject* b = w.engine.createObject("B", &a->transform());
    SceneObject* a2 = w.engine.createObject("A2", &root->transform());
    EXPECT_EQ(w.engine.find("Root/A/B"), b);
    // A search from a transform leaves out its own name, while the engine's search starts with the
    // root's.
    EXPECT_EQ(root->transform().find("A/B"), &b->transform());
    EXPECT_EQ(w.engine.find("Root/Missing"), nullptr);
    EXPECT_EQ(b->path(), "Root/A/B");
    EXPECT_EQ(a2->transform().siblingIndex(), 1);
    a2->transform().setSiblingIndex(0);
    EXPECT_EQ(root->transform().child(0), &a2->transform());
    // A parent cannot become its own descendant's child.
    root->transform().setParent(&b->transform());
    EXPECT_EQ(root->transform().parent(), nullptr);
    // Inactive parents hide children from activeInHierarchy, not from find.
    a->setActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(w.engine.find("Root/A/B"), b);
}

} // namespace
} // namespace plat
