/*
 * Checks how a JSON object tree becomes live objects and how a live object turns back into a tree.
 * A Template is parsed once and can then be instantiated repeatedly; each instance gets its own
 * objects, with references resolved inside that instance. Faults within a tree cost only the field
 * or component they sit in, whereas a malformed node refuses the whole template. The later tests
 * take the same content through Resources, by path below a content root. Component types must be
 * registered before content names them, and the recorder's static log is emptied for each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestRecorder.h"

namespace plat {
namespace {
using pipette::test::TestRecorder;
using Lines = std::vector<std::string>;

// Declares a field but cannot be made: content that names it gets an error, nothing else breaks.
class AbstractPart : public Component {
    PLAT_COMPONENT(AbstractPart, Component)
public:
    int Speed = 0;
    virtual void spin() = 0;
    static void describe(ClassBuilder<AbstractPart>& c) { c.field("Speed", &AbstractPart::Speed); }
};
PLAT_DEFINE_COMPONENT(AbstractPart)

// Sees its fields and references already in place when it is created.
class Wired : public Component {
    PLAT_COMPONENT(Wired, Component)
public:
    Handle<TestRecorder> Target;
    // The elements are object references, so loading them covers resolution inside a list as well
    // as for a single field.
    std::vector<Handle<SceneObject>> Items;
    std::string seenInCreate;
    bool fieldsLoadedFirst = false;
    // onCreate fills seenInCreate, so an empty string here means that onCreate has not run yet.
    void onFieldsLoaded() override { fieldsLoadedFirst = seenInCreate.empty(); }
    // Reads a field of the target, not just the handle. "Tip" therefore shows that the reference
    // was resolved and that the target's own fields were loaded, although the target sits deeper
    // in the tree than this component.
    void onCreate() override { seenInCreate = Target ? Target->Tag : "none"; }
    static void describe(ClassBuilder<Wired>& c) { c.field("Target", &Wired::Target).field("Items", &Wired::Items); }
};
PLAT_DEFINE_COMPONENT(Wired)

const char* kDropper = R"({
  "name": "Dropper", "position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2],
  "components": [
    {"type": "Wired", "fields": {"Target": {"ref": "Body/Tip", "component": "TestRecorder"},
                                 "Items": [{"ref": "Body"}, {"ref": ""}, null]}},
    {"type": "TestRecorder", "fields": {"Tag": "Root", "Other": {"ref": "Body/Tip"}}}
  ],
  "children": [
    {"name": "Body", "children": [
      {"name": "Tip", "components": [{"type": "TestRecorder", "enabled": false,
                                      "fields": {"Tag": "Tip", "Number": 7, "Peer": {"ref": "", "component": "TestRecorder"}}}]},
      {"name": "Hidden", "active": false, "components": [{"type": "TestRecorder", "fields": {"Tag": "Hidden"}}]}
    ]}
  ]
})";

class TemplateTest : public ::testing::Test {
protected:
    // Registration comes first because parsed content finds its component classes by name; take()
    // then discards lines left by earlier tests.
    TemplateTest() {
        ClassRegistry& r = ClassRegistry::global();
        r.add(TestRecorder::staticClassInfo());
        r.add(Wired::staticClassInfo());
        r.add(AbstractPart::staticClassInfo());
        TestRecorder::take();
    }
    std::shared_ptr<Template> parse(const char* json) { return Template::fromJson(Json::parse(json), "test"); }
    pipette::test::TestEngine w;
};

TEST_F(TemplateTest, EachInstanceRefersToItsOwnCopies) {
    auto t = parse(kDropper);
    ASSERT_TRUE(t);
    SceneObject* a = t->instantiate(w.engine);
    SceneObject* b = t->instantiate(w.engine);
    // Both instances are checked after both exist, so a second instantiate that disturbed the
    // first would show.
    for (SceneObject* o : {a, b}) {
        auto* wired = o->getComponent<Wired>();
        auto* root = o->getComponent<TestRecorder>();
        // Paths given to a transform start below it, so the root's own name is not part of them.
        SceneObject* tip = o->transform().find("Body/Tip")->object().handle().get();
        auto* tipRec = tip->getComponent<TestRecorder>();
        ASSERT_TRUE(wired && root && tipRec);
        EXPECT_EQ(wired->Target.get(), tipRec);
        // The null entry keeps its place as an empty handle, so the list still has three elements
        // and later ones would not move up.
        ASSERT_EQ(wired->Items.size(), 3u);
        EXPECT_EQ(wired->Items[0].get(), &o->transform().find("Body")->object());
        // An empty ref path means the root of the instance.
        EXPECT_EQ(wired->Items[1].get(), o);
        EXPECT_FALSE(wired->Items[2]);
        // The same path "Body/Tip" gives the object here and its TestRecorder in Target, where the
        // content also names a component. Peer below refers upward, from the tip back to the root.
        EXPECT_EQ(root->Other.get(), tip);
        EXPECT_EQ(tipRec->Peer.get(), root);
        EXPECT_EQ(tipRec->Number, 7);
        EXPECT_FALSE(tipRec->enabled());
        EXPECT_FALSE(o->transform().find("Body/Hidden")->object().activeSelf());
        EXPECT_EQ(o->transform().localPosition(), glm::vec3(1, 2, 3));
        EXPECT_NEAR(o->transform().localEulerAngles().y, 90.0f, 1e-3f);
        EXPECT_EQ(o->transform().localScale(), glm::vec3(2.0f));
        EXPECT_EQ(wired->seenInCreate, "Tip");
        EXPECT_TRUE(wired->fieldsLoadedFirst);
    }
    // Compares across the instances: each Target must lead to the tip of its own tree and not to a
    // shared one.
    EXPECT_NE(a->getComponent<Wired>()->Target.get(), b->getComponent<Wired>()->Target.get());
    // The disabled tip is created but not enabled; the hidden one is not even created.
    Lines lines = TestRecorder::take();
    // Two instances, one tip each, so two create lines.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Tip.create"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Tip.enable"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Hidden.create"), 0);
}

TEST_F(TemplateTest, InstanceUnderAParentKeepsItsLocalPose) {
    SceneObject* table = w.engine.createObject("Table");
    // Moves the parent away from the origin so that local and world positions differ.
    table->transform().setPosition({0, 10, 0});
    SceneObject* o = parse(kDropper)->instantiate(w.engine, &table->transform());
    EXPECT_EQ(o->transform().parent(), &table->transform());
    EXPECT_EQ(o->transform().localPosition(), glm::vec3(1, 2, 3));
    // The table is neither turned nor scaled, so the world position is the sum: 2 + 10 = 12 in y.
    EXPECT_EQ(o->transform().position(), glm::vec3(1, 12, 3));
    // The engine searches from the roots, so this path starts with Table, unlike the one given to
    // the transform.
    EXPECT_EQ(w.engine.find("Table/Dropper/Body/Tip"), &o->transform().find("Body/Tip")->object());
}

TEST_F(TemplateTest, BadContentIsLoggedAndTheRestLoads) {
    LogCapture log;
    auto t = parse(R"({"name": "Odd", "components": [
        {"type": "NoSuchType", "fields": {"X": 1}},
        {"type": "AbstractPart", "fields": {"Speed": 3}},
        {"type": "TestRecorder", "fields": {"Tag": "Kept", "Nope": 1, "Number": "seven",
                                            "Other": {"ref": "Missing/Child"}}}
      ]})");
    ASSERT_TRUE(t);
    SceneObject* o = t->instantiate(w.engine);
    auto* r = o->getComponent<TestRecorder>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Tag, "Kept");
    // The string "seven" is not converted, and the field still reads 0.
    EXPECT_EQ(r->Number, 0);
    EXPECT_FALSE(r->Other);
    // Three entries were listed; the unknown type and the abstract one add nothing and do not stop
    // the third.
    EXPECT_EQ(o->components().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "unknown component type NoSuchType on Odd"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot add abstract component AbstractPart"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "TestRecorder has no field Nope"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "expected a number"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "reference to a missing object \"Missing/Child\""));

    // Not an object tree at all: no template.
    EXPECT_FALSE(parse(R"({"components": []})"));
    // The bad name sits in a child, yet the whole template is refused and not just that branch.
    EXPECT_FALSE(parse(R"({"name": "X", "children": [{"name": 3}]})"));
    EXPECT_FALSE(parse(R"([1, 2])"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "template test: an object node has no name"));
}

TEST_F(TemplateTest, SavedTreeOfALiveObjectMakesAWorkingCopy) {
    SceneObject* a = parse(kDropper)->instantiate(w.engine);
    // Changed after instantiation, so 42 can reach the copy only if saveTree reads the live object
    // and not the template it came from.
    a->getComponent<TestRecorder>()->Number = 42;
    auto copy = Template::fromJson(saveTree(*a), "copy");
    ASSERT_TRUE(copy);
    LogCapture log;
    SceneObject* b = copy->instantiate(w.engine);
    EXPECT_FALSE(log.contains(LogLevel::Error, ""));
    EXPECT_EQ(b->getComponent<TestRecorder>()->Number, 42);
    SceneObject* tipB = &b->transform().find("Body/Tip")->object();
    // The first object is still alive with a tip of its own, so references must be saved relative
    // to the tree for the copy to find its own tip.
    EXPECT_EQ(b->getComponent<TestRecorder>()->Other.get(), tipB);
    EXPECT_EQ(b->getComponent<Wired>()->Target.get(), tipB->getComponent<TestRecorder>());
}

TEST_F(TemplateTest, TemplatesLoadAsResourcesByPath) {
    pipette::test::TempFolder content;
    w.engine.service<Resources>().setRoot(content.path());
    // Files carry the .json ending, while load is given the path without it.
    content.write("Prefabs/Dropper.json", kDropper);
    content.write("Prefabs/Broken.json", "{ not json");
    Resources& res = w.engine.service<Resources>();
    auto t = res.load<Template>("Prefabs/Dropper");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name(), "Dropper");
    // Compares the pointers, so an equal but newly parsed template would fail.
    EXPECT_EQ(res.load<Template>("Prefabs/Dropper"), t); // cached
    LogCapture log;
    // A missing file is only a warning, while one that exists but cannot be parsed is an error;
    // both give a null pointer.
    EXPECT_FALSE(res.load<Template>("Prefabs/Missing"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "resource not found: Prefabs/Missing"));
    EXPECT_FALSE(res.load<Template>("Prefabs/Broken"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "template Prefabs/Broken is not valid JSON"));
    EXPECT_FALSE(res.load<Template>("../outside"));
    EXPECT_FALSE(res.readText("/etc/passwd"));
    // Asked after the failed loads, which must not affect the resource that is present.
    EXPECT_TRUE(res.has<Template>("Prefabs/Dropper"));
}

TEST_F(TemplateTest, TextThatIsNotUtf8ReadsRepairedWithAWarning) {
    pipette::test::TempFolder content;
    Resources& res = w.engine.service<Resources>();
    res.setRoot(content.path());
    // The byte FF never occurs in UTF-8. It alone is replaced by the three bytes EF BF BD, and the
    // valid two-byte letter before it and the "!" after it stay as they are.
    content.write("Text/Note.txt", "caf\xC3\xA9 \xFF!");
    content.write("Text/Good.txt", "caf\xC3\xA9");
    LogCapture log;
    EXPECT_EQ(res.readText("Text/Note"), std::optional<std::string>("caf\xC3\xA9 \xEF\xBF\xBD!"));
    EXPECT_EQ(res.readText("Text/Good"), std::optional<std::string>("caf\xC3\xA9"));
    // Two files were read and one message is expected, so reading well-formed text must log
    // nothing of the kind.
    EXPECT_EQ(log.count("is not valid UTF-8"), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "resource Text/Note is not valid UTF-8"));
}

} // namespace
} // namespace plat
