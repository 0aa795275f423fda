#include <gtest/gtest.h>

#include <list>
#include <string>
#include <unordered_set>

#include "framework/utils/CUtils.h"
#include "framework/utils/DevicePort.h"
#include "framework/utils/DeviceUtil.h"
#include "framework/utils/EngineExtension.h"
#include "framework/utils/FloatRange.h"
#include "framework/utils/FloatRangeCompare.h"
#include "framework/utils/IntRange.h"
#include "framework/utils/Polar.h"
#include "framework/utils/TransformExtension.h"
#include "support/ProfileWorld.h"

namespace pipette {
namespace {

class UtilitiesTest : public ::testing::Test {
protected:
    test::ProfileWorld world;
    DevicePort& device = DevicePort::Of();
};

TEST_F(UtilitiesTest, NotchedPhoneByModelOrScreen) {
    struct Case {
        const char* model;
        int w, h;
        bool notched;
    } cases[] = {
        {"iPhone10,3", 750, 1334, true}, {"iPhone11,8", 828, 1792, true}, {"iPhone9,1", 750, 1334, false},
        {"AndroidPhone", 1560, 720, true}, {"AndroidPhone", 720, 1560, true}, {"AndroidPhone", 1125, 2436, true},
        {"AndroidPhone", 2436, 1125, true}, {"AndroidPhone", 1080, 2340, false}, {"iphone10,3", 750, 1334, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        device.Model = c.model;
        device.ScreenWidth = c.w;
        device.ScreenHeight = c.h;
        EXPECT_EQ(DeviceUtil::IsIphoneXDevice(), c.notched);
    }
}

TEST_F(UtilitiesTest, TabletByLowerCasedTrimmedModel) {
    for (auto [model, tablet] : {std::pair{"iPad7,3", true}, {"  IPAD8,1 ", true}, {"iPhone12,1", false}, {"", false}}) {
        device.Model = model;
        EXPECT_EQ(CUtils::IsIpad(), tablet) << model;
    }
}

TEST_F(UtilitiesTest, AllChildrenComeDepthFirstLastChildFirst) {
    plat::SceneObject* root = world.engine.createObject("R");
    plat::SceneObject* a = world.engine.createObject("A", &root->transform());
    world.engine.createObject("A1", &a->transform());
    world.engine.createObject("A2", &a->transform());
    plat::SceneObject* b = world.engine.createObject("B", &root->transform());
    world.engine.createObject("B1", &b->transform());
    std::string order;
    for (plat::Transform* t : TransformExtension::GetAllChildren(root->transform())) order += t->object().name() + " ";
    EXPECT_EQ(order, "R B B1 A A2 A1 ");

    TransformExtension::DestroyChildren(root->transform());
    EXPECT_TRUE(a->isDestroyed());
    EXPECT_TRUE(b->isDestroyed());
    EXPECT_FALSE(root->isDestroyed());
    world.engine.runFrame();
    EXPECT_EQ(root->transform().childCount(), 0);
}

TEST_F(UtilitiesTest, CoordinateSettersReplaceOrAddOneAxis) {
    plat::SceneObject* parent = world.engine.createObject("P");
    parent->transform().setLocalPosition({10, 0, 0});
    plat::SceneObject* o = world.engine.createObject("O", &parent->transform());
    o->transform().setLocalPosition({1, 2, 3});
    plat::Transform& t = o->transform();

    TransformExtension::SetWorldX(t, 4);
    EXPECT_EQ(t.position(), glm::vec3(4, 2, 3));
    EXPECT_EQ(t.localPosition(), glm::vec3(-6, 2, 3));
    TransformExtension::SetLocalY(t, 5);
    TransformExtension::SetLocalZOffset(t, 1);
    TransformExtension::SetWorldYOffset(t, -1);
    EXPECT_EQ(t.localPosition(), glm::vec3(-6, 4, 4));
    TransformExtension::SetScaleY(t, 2);
    EXPECT_EQ(t.localScale(), glm::vec3(1, 2, 1));
}

TEST_F(UtilitiesTest, ValueRecords) {
    FloatRange r = FloatRange::Parse("0.5-2.5");
    EXPECT_FLOAT_EQ(r.Min, 0.5f);
    EXPECT_FLOAT_EQ(r.Max, 2.5f);
    EXPECT_FLOAT_EQ(r.Midlle(), 1.5f);
    EXPECT_FLOAT_EQ(r.Distance(), 2.0f);
    EXPECT_FLOAT_EQ(r.Percent(1.0f), 0.25f);
    FloatRange neg = FloatRange::Parse("-1-3");
    EXPECT_FLOAT_EQ(neg.Min, -1.0f);
    EXPECT_FLOAT_EQ(neg.Max, 3.0f);

    EXPECT_TRUE((IntRange{2, 4}.In(2)));
    EXPECT_TRUE((IntRange{2, 4}.In(4)));
    EXPECT_FALSE((IntRange{2, 4}.In(5)));

    std::unordered_set<FloatRange, FloatRangeCompare, FloatRangeCompare> keys;
    keys.insert({1.0f, 2.0f});
    EXPECT_EQ(keys.count({1.0f, 9.0f}), 1u); // Max is not compared
    EXPECT_EQ(keys.count({1.5f, 2.0f}), 0u);

    Polar p(glm::vec2(1, 1), glm::vec2(1, 3));
    EXPECT_FLOAT_EQ(p.radius, 2.0f);
    EXPECT_NEAR(p.angle, 90.0f, 1e-4);
    EXPECT_NEAR(p.ToVector2().x, 1.0f, 1e-5);
    EXPECT_NEAR(p.ToVector2().y, 3.0f, 1e-5);
    EXPECT_NEAR(p.ToVector2Start().x, 3.0f, 1e-5);
    EXPECT_NEAR(p.ToVector2Start().y, 1.0f, 1e-5);

    glm::vec2 turned = EngineExtension::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6);
    EXPECT_EQ(EngineExtension::SetAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.5f), glm::vec4(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST_F(UtilitiesTest, LinkedListNeighboursWrapAround) {
    const std::list<int> l{1, 2, 3};
    EXPECT_EQ(*CUtils::Next(l, std::prev(l.end())), 1);
    EXPECT_EQ(*CUtils::Next(l, l.begin()), 2);
    EXPECT_EQ(*CUtils::Previous(l, l.begin()), 3);
    EXPECT_EQ(*CUtils::Previous(l, std::next(l.begin())), 1);
}

} // namespace
} // namespace pipette
