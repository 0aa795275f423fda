/*
 * Exercises the static helpers for devices, transforms, colours, fades, clips, particles and
 * bodies, along with the small value types. Most tests build a few objects, call a helper and read
 * the result at once. Those for fades, clips and physics run frames in between, because their
 * effect unfolds over time. Several use nested objects to show whether a helper stops at direct
 * children or reaches the whole subtree.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <unordered_set>

#include "framework/utils/CUtils.h"
#include "framework/utils/DeviceUtil.h"
#include "framework/utils/EngineExtension.h"
#include "framework/utils/FloatRange.h"
#include "framework/utils/FloatRangeCompare.h"
#include "framework/utils/IntRange.h"
#include "framework/utils/Polar.h"
#include "framework/utils/TransformExtension.h"
#include "platform/anim/AnimClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/system/DeviceProfile.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "support/ProfileWorld.h"

namespace pipette {
namespace {

class UtilitiesTest : public ::testing::Test {
protected:
    test::ProfileWorld world;
    // Initialised from world, so it must stay declared after it: members are initialised in order
    // of declaration.
    plat::DeviceProfile& device = world.engine.service<plat::DeviceProfile>();
};

TEST_F(UtilitiesTest, NotchedPhoneByModelOrScreen) {
    // A match on either the model or the screen is enough, and the screen may be in either
    // orientation. iPhone10,3 counts at 750x1334, and AndroidPhone counts at both 1560x720 and
    // 720x1560. The model comparison is case-sensitive, so iphone10,3 at 750x1334 does not count.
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
        device.setModel(c.model);
        device.setScreenSize({c.w, c.h});
        EXPECT_EQ(DeviceUtil::IsIphoneXDevice(), c.notched);
    }
}

TEST_F(UtilitiesTest, TabletByLowerCasedTrimmedModel) {
    for (auto [model, tablet] : {std::pair{"iPad7,3", true}, {"  IPAD8,1 ", true}, {"iPhone12,1", false}, {"", false}}) {
        device.setModel(model);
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
    // The list starts with the root itself, and each object comes before its own children. B was
    // added after A, so B and B1 come first; within A, A2 comes before A1.
    for (plat::Transform* t : TransformExtension::GetAllChildren(root->transform())) order += t->object().name() + " ";
    EXPECT_EQ(order, "R B B1 A A2 A1 ");

    TransformExtension::DestroyChildren(root->transform());
    EXPECT_TRUE(a->isDestroyed());
    EXPECT_TRUE(b->isDestroyed());
    EXPECT_FALSE(root->isDestroyed());
    // Destroyed children stay in the parent's list until a frame completes.
    world.engine.runFrame();
    EXPECT_EQ(root->transform().childCount(), 0);
}

TEST_F(UtilitiesTest, CoordinateSettersReplaceOrAddOneAxis) {
    plat::SceneObject* parent = world.engine.createObject("P");
    // The parent is shifted along x alone, so world and local coordinates differ on that axis and
    // agree on the other two.
    parent->transform().setLocalPosition({10, 0, 0});
    plat::SceneObject* o = world.engine.createObject("O", &parent->transform());
    o->transform().setLocalPosition({1, 2, 3});
    plat::Transform& t = o->transform();

    TransformExtension::SetWorldX(t, 4);
    EXPECT_EQ(t.position(), glm::vec3(4, 2, 3));
    // World x 4 under a parent at 10 is local -6.
    EXPECT_EQ(t.localPosition(), glm::vec3(-6, 2, 3));
    TransformExtension::SetLocalY(t, 5);
    TransformExtension::SetLocalZOffset(t, 1);
    TransformExtension::SetWorldYOffset(t, -1);
    // Local y goes from 2 to 5 and then down by 1 to 4; local z goes from 3 up to 4.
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
    // The value 1.0 lies 0.5 above Min in a range 2.0 wide, which gives 0.25.
    EXPECT_FLOAT_EQ(r.Percent(1.0f), 0.25f);
    // The leading minus belongs to the first number and the later dash separates the two.
    FloatRange neg = FloatRange::Parse("-1-3");
    EXPECT_FLOAT_EQ(neg.Min, -1.0f);
    EXPECT_FLOAT_EQ(neg.Max, 3.0f);

    // Both ends belong to the range.
    EXPECT_TRUE((IntRange{2, 4}.In(2)));
    EXPECT_TRUE((IntRange{2, 4}.In(4)));
    EXPECT_FALSE((IntRange{2, 4}.In(5)));

    // The same type serves as hash and as equality. The two must agree, so both have to leave Max
    // out; otherwise equal keys could land in different buckets.
    std::unordered_set<FloatRange, FloatRangeCompare, FloatRangeCompare> keys;
    keys.insert({1.0f, 2.0f});
    EXPECT_EQ(keys.count({1.0f, 9.0f}), 1u); // Max is not compared
    EXPECT_EQ(keys.count({1.5f, 2.0f}), 0u);

    // From (1, 1) to (1, 3) the offset is (0, 2), hence a radius of 2 and an angle of 90 degrees.
    // ToVector2 leads back to the second point, while ToVector2Start gives (3, 1), one radius from
    // the first point along x.
    Polar p(glm::vec2(1, 1), glm::vec2(1, 3));
    EXPECT_FLOAT_EQ(p.radius, 2.0f);
    EXPECT_NEAR(p.angle, 90.0f, 1e-4);
    EXPECT_NEAR(p.ToVector2().x, 1.0f, 1e-5);
    EXPECT_NEAR(p.ToVector2().y, 3.0f, 1e-5);
    EXPECT_NEAR(p.ToVector2Start().x, 3.0f, 1e-5);
    EXPECT_NEAR(p.ToVector2Start().y, 1.0f, 1e-5);

    // The angle is in degrees, and a positive one turns x towards y.
    glm::vec2 turned = EngineExtension::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6);
    EXPECT_EQ(EngineExtension::SetAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.5f), glm::vec4(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST_F(UtilitiesTest, LinkedListNeighboursWrapAround) {
    const std::list<int> l{1, 2, 3};
    // The iterator passed in is the last element, not end(); stepping on from it leads back to the
    // first.
    EXPECT_EQ(*CUtils::Next(l, std::prev(l.end())), 1);
    EXPECT_EQ(*CUtils::Next(l, l.begin()), 2);
    EXPECT_EQ(*CUtils::Previous(l, l.begin()), 3);
    EXPECT_EQ(*CUtils::Previous(l, std::next(l.begin())), 1);
}

TEST_F(UtilitiesTest, InteractableColourSpreadsTheButtonImageAlpha) {
    plat::SceneObject* b = world.engine.createObject("Buy");
    auto* button = b->addComponent<plat::UIButton>();
    plat::SceneObject* icon = world.engine.createObject("Icon", &b->transform());
    auto* iconImage = icon->addComponent<plat::UIImage>();
    iconImage->setColor({0.2f, 0.4f, 0.6f, 1.0f});
    // Placed under the icon and not directly under the button, so the text check also covers
    // deeper levels.
    plat::SceneObject* label = world.engine.createObject("Price", &icon->transform());
    auto* text = label->addComponent<plat::UIText>();

    EngineExtension::SetInteractableColor(*button); // no image on the button: nothing changes
    EXPECT_EQ(iconImage->alpha(), 1.0f);
    EXPECT_EQ(text->alpha(), 1.0f);

    // With an image of its own at alpha 0.4, the button now has a value to hand down. The icon
    // keeps its red, green and blue and takes only the alpha.
    auto* own = b->addComponent<plat::UIImage>();
    CUtils::SetOpacity(*own, 0.4f);
    EngineExtension::SetInteractableColor(*button);
    EXPECT_EQ(iconImage->color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.4f));
    EXPECT_EQ(text->alpha(), 0.4f);
}

TEST_F(UtilitiesTest, FadeMovesAlphaOverItsDurationAndStopsWithItsGraphic) {
    plat::SceneObject* o = world.engine.createObject("Panel");
    auto* image = o->addComponent<plat::UIImage>();
    world.engine.runFrame(); // a frame has passed, so the fade sees a real frame time
    image->startRoutine(CUtils::FadeOut(image->handle<plat::UIGraphic>(), 0.0f, 0.5f));
    std::vector<float> alphas{image->alpha()};
    // The fade takes about 30 steps of 1/60 s, so 40 frames run past its end and show that alpha
    // stays at 0.
    for (int f = 0; f < 40; ++f) {
        world.engine.runFrame();
        alphas.push_back(image->alpha());
    }
    EXPECT_NEAR(alphas[0], 1.0f - 1.0f / 30.0f, 1e-4); // the first step runs at once
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]);
    // Entry 15 follows 16 steps, the immediate one included: 1 - 16/30 is 0.5 - 1/30.
    EXPECT_NEAR(alphas[15], 0.5f - 1.0f / 30.0f, 1e-3);
    EXPECT_EQ(alphas.back(), 0.0f);

    plat::SceneObject* host = world.engine.createObject("Host");
    auto* runner = host->addComponent<plat::UIImage>();
    plat::SceneObject* doomed = world.engine.createObject("Doomed");
    auto* gone = doomed->addComponent<plat::UIImage>();
    // The routine runs on a different object from the one it fades, so it goes on after the
    // graphic is destroyed and has to notice that through the handle.
    runner->startRoutine(CUtils::FadeIn(gone->handle<plat::UIGraphic>(), 0.0f, 1.0f));
    world.engine.destroy(doomed);
    for (int f = 0; f < 5; ++f) world.engine.runFrame(); // ends quietly
    EXPECT_TRUE(host->activeSelf());
}

TEST_F(UtilitiesTest, ClipPlayerShortcutsShowAPoseOrPlayFromTheStart) {
    plat::SceneObject* o = world.engine.createObject("Counter");
    auto* anim = o->addComponent<plat::ClipPlayer>();
    // Keeps the clip from starting by itself, so that the pose set below is the only thing that
    // moves the object.
    anim->PlayAutomatically = false;
    anim->Clip = plat::AnimClip::fromJson(
        {{"length", 1.0}, {"curves", {{{"path", ""}, {"property", "position.x"}, {"keys", {{0, 0}, {1, 10}}}}}}},
        "Anim/Slide");
    ASSERT_TRUE(anim->Clip);

    // The clip slides x from 0 to 10 over one second, so halfway is 5.
    EngineExtension::MoveToNormalizedTime(*anim, 0.5f);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 5.0f);
    EXPECT_FALSE(anim->isPlaying());
    world.engine.runFrame();
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 5.0f); // held, not running

    anim->play();
    // Moves the clip about a third of the way, so that playing from the start has something to
    // rewind.
    for (int f = 0; f < 20; ++f) world.engine.runFrame();
    EngineExtension::PlayFromStart(*anim);
    EXPECT_TRUE(anim->isPlaying("Slide"));
    world.engine.runFrame();
    // The first frame after the restart shows time 0; the one after it has advanced by 1/60 s,
    // which gives x = 10/60.
    EXPECT_NEAR(o->transform().localPosition().x, 0.0f, 1e-4);
    world.engine.runFrame();
    EXPECT_NEAR(o->transform().localPosition().x, 10.0f / 60.0f, 1e-3);
}

TEST_F(UtilitiesTest, ParticleShortcutsReachDirectChildrenOrTheWholeSubtree) {
    plat::SceneObject* fx = world.engine.createObject("Fx");
    auto* own = fx->addComponent<plat::ParticleEmitter>();
    plat::SceneObject* a = world.engine.createObject("A", &fx->transform());
    auto* childEmitter = a->addComponent<plat::ParticleEmitter>();
    // Holder has no emitter and sits between Fx and Deep, which makes Deep a grandchild.
    plat::SceneObject* deep = world.engine.createObject("Deep", &world.engine.createObject("Holder", &fx->transform())->transform());
    auto* deepEmitter = deep->addComponent<plat::ParticleEmitter>();
    // Stopped first, so that an emitter found playing below was started by the call under test.
    for (auto* e : {own, childEmitter, deepEmitter}) e->stop();

    // Reaches direct children only: neither the emitter on Fx itself nor the one under Holder
    // starts.
    EngineExtension::PlayParticle(fx->transform());
    EXPECT_FALSE(own->isPlaying());
    EXPECT_TRUE(childEmitter->isPlaying());
    EXPECT_FALSE(deepEmitter->isPlaying());
    EngineExtension::StopParticle(fx->transform());
    EXPECT_FALSE(childEmitter->isPlaying());

    deep->transform().setLocalScale({2, 2, 2});
    // Unlike play and stop, scaling covers the root and deeper levels. It multiplies the present
    // scale, so Deep goes from 2 to 1.
    EngineExtension::ScaleParticle(fx->transform(), 0.5f);
    EXPECT_EQ(own->transform().localScale(), glm::vec3(0.5f));
    EXPECT_EQ(deep->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(UtilitiesTest, SpriteAndRectShortcuts) {
    plat::SceneObject* o = world.engine.createObject("Sprites");
    auto* s = o->addComponent<plat::SpriteDrawer>();
    s->color = {1, 0, 0, 1};
    plat::SceneObject* child = world.engine.createObject("Child", &o->transform());
    auto* cs = child->addComponent<plat::SpriteDrawer>();
    plat::SceneObject* grandchild = world.engine.createObject("Grandchild", &child->transform());
    auto* gs = grandchild->addComponent<plat::SpriteDrawer>();
    CUtils::SetSpriteOpacityWithChildren(*o, 0.25f);
    EXPECT_EQ(s->color, glm::vec4(1, 0, 0, 0.25f));
    EXPECT_EQ(cs->color.a, 0.25f);
    EXPECT_EQ(gs->color.a, 1.0f); // direct children only

    auto* rect = world.engine.createObject("Bar")->addComponent<plat::UIRect>();
    rect->setSizeDelta({100, 40});
    rect->setAnchoredPosition({5, 6});
    TransformExtension::SetWidth(*rect, 250);
    TransformExtension::SetAnchoredPosY(*rect, 10);
    TransformExtension::SetAnchoredPosYOffset(*rect, -3);
    EXPECT_EQ(rect->sizeDelta(), glm::vec2(250, 40));
    // The y position is set to 10 and then lowered by 3, while x keeps its 5.
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(5, 7));
}

TEST_F(UtilitiesTest, ExplosionPushesBodiesInReachAwayAndUp) {
    plat::SceneObject* root = world.engine.createObject("Debris");
    auto body = [&](glm::vec3 at) {
        plat::SceneObject* o = world.engine.createObject("Piece", &root->transform());
        o->transform().setPosition(at);
        auto* b = o->addComponent<plat::PhysicsBody>();
        // Without gravity, any vertical speed must come from the explosion, and a body out of
        // reach keeps a velocity of exactly zero.
        b->setUseGravity(false);
        return b;
    };
    plat::PhysicsBody* near = body({1, 0, 0});
    plat::PhysicsBody* far = body({5, 0, 0});
    // The blast is centred on the origin; the piece at distance 1 is within reach and the one at 5
    // is not.
    EngineExtension::AddExplosionForce(*root, ExplosionForce{10.0f, 2.0f, 1.0f}, glm::vec3(0));
    world.engine.runFrame();
    world.engine.runFrame();
    EXPECT_GT(near->velocity().x, 0.0f);
    EXPECT_GT(near->velocity().y, 0.0f); // the upwards modifier lifts
    EXPECT_EQ(far->velocity(), glm::vec3(0.0f));
}

} // namespace
} // namespace pipette
