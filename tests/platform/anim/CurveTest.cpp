/*
 * Checks the keyed curve: evaluation between and outside its keys, reading from and writing to
 * JSON, and use as a component field. The evaluation tests compare against values worked out by
 * hand from the cubic Hermite formula. The JSON tests feed good and broken keys and watch the log.
 * The last test carries a curve through a template into a live component and back out through
 * saveTree.
 */
#include <gtest/gtest.h>

#include "platform/anim/Curve.h"
#include "platform/base/Log.h"
#include "platform/content/Template.h"
#include "platform/runtime/ClassBuilder.h"
#include "support/TestEngine.h"

namespace plat {
namespace {

TEST(CurveTest, EmptySingleAndClampedOutside) {
    // An empty curve gives 0. A single key gives its value everywhere, whatever its tangents, and
    // outside the keys the nearest end value holds.
    EXPECT_EQ(Curve().evaluate(0.3f), 0.0f);
    Curve one({{0.5f, 7.0f, 3.0f, 3.0f}});
    EXPECT_EQ(one.evaluate(-1.0f), 7.0f);
    EXPECT_EQ(one.evaluate(9.0f), 7.0f);
    Curve c = Curve::linear(1.0f, 2.0f, 3.0f, 6.0f);
    EXPECT_EQ(c.evaluate(0.0f), 2.0f);
    EXPECT_EQ(c.evaluate(5.0f), 6.0f);
}

TEST(CurveTest, HermiteSegments) {
    struct Case {
        Curve curve;
        float at, value;
    };
    // Keys list time, value, in tangent and out tangent. For the last 0.25 case the out tangent
    // weighs 0.140625 and the in tangent -0.046875, so 4 * 0.140625 - 4 * 0.046875 = 0.375. With
    // an in tangent of -4 the two add up to 0.75.
    const Case cases[] = {
        {Curve::linear(0, 0, 2, 4), 0.5f, 1.0f},       // tangents on the line: a straight segment
        {Curve::linear(0, 0, 2, 4), 2.0f, 4.0f},       // lands on the last key
        {Curve::easeInOut(0, 0, 1, 1), 0.5f, 0.5f},    // flat ends: smoothstep
        {Curve::easeInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {Curve({{0, 0, 0, 4}, {1, 0, -4, 0}}), 0.5f, 1.0f}, // rises and falls back: 4s(1 - s)
        {Curve({{0, 0, 0, 4}, {1, 0, -4, 0}}), 0.25f, 0.75f},
        {Curve({{0, 0, 0, 4}, {1, 0, 4, 0}}), 0.25f, 0.375f}, // the in tangent is the slope arriving
        {Curve({{0, 1, 0, 0}, {1, 3, 0, 0}, {3, 3, 0, 0}}), 2.0f, 3.0f}, // second segment found
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.evaluate(c.at), c.value, 1e-5f) << c.at;
    // Keys given out of order are sorted.
    Curve shuffled({{1, 1, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(shuffled.keys().front().time, 0.0f);
    EXPECT_NEAR(shuffled.evaluate(0.5f), 0.5f, 1e-5f);
}

TEST(CurveTest, JsonRoundTripAndBadKeys) {
    Json j = Json::parse(R"({"keys": [{"t": 0, "v": 0, "in": 0, "out": 1}, {"t": 1, "v": 1}]})");
    Curve c = Curve::fromJson(j, "test");
    ASSERT_EQ(c.keys().size(), 2u);
    EXPECT_EQ(c.keys()[0].outTangent, 1.0f);
    // Tangents missing from the JSON read as 0, a flat end.
    EXPECT_EQ(c.keys()[1].inTangent, 0.0f);
    Curve back = Curve::fromJson(c.toJson(), "test");
    EXPECT_EQ(back.evaluate(0.3f), c.evaluate(0.3f));

    LogCapture log;
    // A time that is text and a key that is a bare number are skipped one by one. The key left
    // over then holds everywhere, even before its own time.
    Curve bad = Curve::fromJson(Json::parse(R"({"keys": [{"t": "x", "v": 0}, 5, {"t": 2, "v": 9}]})"), "Levels/L1");
    ASSERT_EQ(bad.keys().size(), 1u);
    EXPECT_EQ(bad.evaluate(0.0f), 9.0f);
    EXPECT_EQ(log.count("Levels/L1: skipped a curve key"), 2);
    // The wrong outer shape yields an empty curve and an error, not an exception.
    EXPECT_TRUE(Curve::fromJson(Json::array(), "Levels/L1").empty());
    EXPECT_TRUE(log.contains(LogLevel::Error, "a curve must be"));
}

struct Eased : Component {
    PLAT_COMPONENT(Eased, Component)
public:
    Curve InEase;
    // The name given here is the key that templates and saved trees use for the field.
    static void describe(ClassBuilder<Eased>& c) { c.field("InEase", &Eased::InEase); }
};
PLAT_DEFINE_COMPONENT(Eased)

TEST(CurveTest, ComponentsDeclareCurveFields) {
    pipette::test::TestEngine w;
    // Registered by hand before the template, so that its type name can be resolved.
    ClassRegistry::global().add(Eased::staticClassInfo());
    auto t = Template::fromJson(Json::parse(R"({"name": "E", "components": [{"type": "Eased", "fields":
        {"InEase": {"keys": [{"t": 0, "v": 0, "in": 2, "out": 2}, {"t": 1, "v": 2, "in": 2, "out": 2}]}}}]})"),
                                "test");
    ASSERT_TRUE(t);
    SceneObject* o = t->instantiate(w.engine);
    auto* e = o->getComponent<Eased>();
    ASSERT_TRUE(e);
    // Both tangents equal the slope of 2 from 0 to 2, so the segment is straight and its middle is
    // 1.
    EXPECT_NEAR(e->InEase.evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_EQ(saveTree(*o)["components"][0]["fields"]["InEase"], e->InEase.toJson());
}

} // namespace
} // namespace plat
