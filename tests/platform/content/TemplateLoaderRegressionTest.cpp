// Template loading faults that the fuzzers found, each kept as a case.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/content/Template.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {
namespace {

// Abstract because of sides(), yet it has a class info and a described field, so content can name
// the type and give it a Label like any other.
class RegressionShape : public Component {
    PLAT_COMPONENT(RegressionShape, Component)
public:
    static void describe(ClassBuilder<RegressionShape>& c) { c.field("Label", &RegressionShape::Label); }
    virtual int sides() const = 0;
    std::string Label;
};

// Describes only Size; Label reaches it through the base class, so content can set both on a
// square.
class RegressionSquare : public RegressionShape {
    PLAT_COMPONENT(RegressionSquare, RegressionShape)
public:
    static void describe(ClassBuilder<RegressionSquare>& c) { c.field("Size", &RegressionSquare::Size); }
    int sides() const override { return 4; }
    int Size = 0;
};

// One field for each integer width and signedness under test. The defaults are not zero, so a
// field that was left alone can be told from one that was written as 0.
class RegressionCounter : public Component {
    PLAT_COMPONENT(RegressionCounter, Component)
public:
    static void describe(ClassBuilder<RegressionCounter>& c) {
        c.field("Count", &RegressionCounter::Count).field("Small", &RegressionCounter::Small).field("Big", &RegressionCounter::Big);
    }
    int Count = -7;
    uint8_t Small = 7;
    int64_t Big = 7;
};

PLAT_DEFINE_COMPONENT(RegressionShape)
PLAT_DEFINE_COMPONENT(RegressionSquare)
PLAT_DEFINE_COMPONENT(RegressionCounter)

class TemplateLoaderRegressionTest : public ::testing::Test {
protected:
    // Content names components by type, so the classes must be registered before a template is
    // instantiated. The registry is global and sees the same class infos again for each test.
    void SetUp() override {
        ClassRegistry::global().add(RegressionShape::staticClassInfo());
        ClassRegistry::global().add(RegressionSquare::staticClassInfo());
        ClassRegistry::global().add(RegressionCounter::staticClassInfo());
    }
    Engine engine;
};

TEST_F(TemplateLoaderRegressionTest, AnAbstractComponentTypeIsSkippedWithoutShiftingTheFieldsOfTheOthers) {
    // The abstract type adds no component; its fields once landed on the next component instead.
    auto t = Template::fromJson(nlohmann::json::parse(R"({"name": "S", "components": [
        {"type": "RegressionShape", "fields": {"Label": "base"}},
        {"type": "RegressionSquare", "fields": {"Size": 7, "Label": "square"}}]})"),
                                "test");
    ASSERT_TRUE(t);
    // Opened after the parse, so the error expected below has to come from instantiate.
    LogCapture log;
    SceneObject* o = t->instantiate(engine);
    // Two entries yield one component, so entries and components no longer line up by index.
    // Pairing by index would give the square the first entry's "base" and lose its Size of 7.
    ASSERT_EQ(o->components().size(), 1u);
    auto* square = o->getComponent<RegressionSquare>();
    ASSERT_TRUE(square);
    EXPECT_EQ(square->Size, 7);
    EXPECT_EQ(square->Label, "square");
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot add abstract component RegressionShape"));
}

TEST_F(TemplateLoaderRegressionTest, ANumberOutsideAnIntegerFieldsRangeLeavesTheFieldWithAnErrorLine) {
    // Converting such a number was undefined (a fraction) or wrapped around (an integer).
    struct Case {
        // The JSON for the fields, then the value each field must hold afterwards; a field the
        // JSON leaves out is expected at its default.
        const char* fields;
        int count;
        int small;
        int64_t big;
        bool error;
    };
    // The refused numbers lie outside their field's type: -2147483649 is one below the smallest
    // int, 256 one above the largest uint8_t, and 9223372036854775808 one above the largest
    // int64_t. The limits themselves are accepted. Fractions are cut toward zero before they are
    // stored, so 2.9 gives 2, and -0.5 gives 0 even in the unsigned field.
    const Case cases[] = {
        {R"({"Count": 1e300})", -7, 7, 7, true},
        {R"({"Count": -2147483649})", -7, 7, 7, true},
        {R"({"Count": 2147483648.5})", -7, 7, 7, true},
        {R"({"Small": 256})", -7, 7, 7, true},
        {R"({"Small": -1})", -7, 7, 7, true},
        {R"({"Big": 9223372036854775808})", -7, 7, 7, true},
        {R"({"Big": 1e19})", -7, 7, 7, true},
        {R"({"Count": -2147483648, "Small": 255, "Big": -9223372036854775808})", INT32_MIN, 255, INT64_MIN, false},
        {R"({"Count": 2.9, "Small": -0.5, "Big": -9.2e18})", 2, 0, -9200000000000000000LL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The additional braces around the component make "components" an array with one object in
        // it.
        auto t = Template::fromJson({{"name", "N"}, {"components", {{{"type", "RegressionCounter"},
                                                                    {"fields", nlohmann::json::parse(c.fields)}}}}},
                                    "test");
        ASSERT_TRUE(t);
        // A new capture for each case, so an error line from one case cannot satisfy or spoil the
        // next.
        LogCapture log;
        auto* counter = t->instantiate(engine)->getComponent<RegressionCounter>();
        ASSERT_TRUE(counter);
        EXPECT_EQ(counter->Count, c.count);
        EXPECT_EQ(counter->Small, c.small);
        EXPECT_EQ(counter->Big, c.big);
        EXPECT_EQ(log.contains(LogLevel::Error, "out of range"), c.error);
    }
}

} // namespace
} // namespace plat
