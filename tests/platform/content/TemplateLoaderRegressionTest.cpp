// Template loading faults that the fuzzers found, each kept as a case.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/content/Template.h"
#include "platform/core/ClassBuilder.h"
#include "platform/core/Engine.h"

namespace plat {
namespace {

class RegressionShape : public Component {
    PLAT_COMPONENT(RegressionShape, Component)
public:
    static void describe(ClassBuilder<RegressionShape>& c) { c.field("Label", &RegressionShape::Label); }
    virtual int sides() const = 0;
    std::string Label;
};

class RegressionSquare : public RegressionShape {
    PLAT_COMPONENT(RegressionSquare, RegressionShape)
public:
    static void describe(ClassBuilder<RegressionSquare>& c) { c.field("Size", &RegressionSquare::Size); }
    int sides() const override { return 4; }
    int Size = 0;
};

PLAT_DEFINE_COMPONENT(RegressionShape)
PLAT_DEFINE_COMPONENT(RegressionSquare)

class TemplateLoaderRegressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::global().add(RegressionShape::staticClassInfo());
        ClassRegistry::global().add(RegressionSquare::staticClassInfo());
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
    LogCapture log;
    SceneObject* o = t->instantiate(engine);
    ASSERT_EQ(o->components().size(), 1u);
    auto* square = o->getComponent<RegressionSquare>();
    ASSERT_TRUE(square);
    EXPECT_EQ(square->Size, 7);
    EXPECT_EQ(square->Label, "square");
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot add abstract component RegressionShape"));
}

} // namespace
} // namespace plat
