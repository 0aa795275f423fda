// Object templates from arbitrary JSON: Template::fromJson, then instantiate into a fresh engine
// (a single tree, a tree under another, or an array of roots as a scene does), a few frames of
// life cycle, a saved copy instantiated again, and the state dump. Bad content must end in error
// lines, never in a crash, a leak or undefined behaviour.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimClip.h"
#include "platform/anim/Curve.h"
#include "platform/base/Log.h"
#include "platform/content/StateDump.h"
#include "platform/content/Template.h"
#include "platform/particles/Gradient.h"
#include "platform/particles/ParticleBurst.h"
#include "platform/particles/ParticleRange.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/UIButtonCall.h"

namespace {

// Declared ahead because FuzzMover holds handles to links and a link holds a handle back to a
// mover.
class FuzzLink;

// An abstract base that content may still name (the registry knows bases, so type tests by name work).
class FuzzShape : public plat::Component {
    PLAT_COMPONENT(FuzzShape, plat::Component)
public:
    static void describe(plat::ClassBuilder<FuzzShape>& c) { c.field("Label", &FuzzShape::Label); }
    virtual float area() const = 0;
    std::string Label;
};

// The concrete shape, giving a Shape handle something to point at: Radius 2 gives an area of about
// 12.57, reached through the virtual call in FuzzMover::touch.
class FuzzCircle : public FuzzShape {
    PLAT_COMPONENT(FuzzCircle, FuzzShape)
public:
    static void describe(plat::ClassBuilder<FuzzCircle>& c) { c.field("Radius", &FuzzCircle::Radius); }
    float area() const override { return 3.14159f * Radius * Radius; }
    float Radius = 1.0f;
};

enum class FuzzMode { Idle, Run, Stop };

// Every kind of field content can set, and hooks that use them the way game code does.
class FuzzMover : public plat::Component {
    PLAT_COMPONENT(FuzzMover, plat::Component)
public:
    // Each string is the key content uses for that member, so renaming one changes what existing
    // inputs reach. Touch is registered as a method, which makes it callable by name as well as
    // from the hooks.
    static void describe(plat::ClassBuilder<FuzzMover>& c) {
        c.field("Count", &FuzzMover::Count)
            .field("Small", &FuzzMover::Small)
            .field("Big", &FuzzMover::Big)
            .field("Speed", &FuzzMover::Speed)
            .field("Ratio", &FuzzMover::Ratio)
            .field("Flag", &FuzzMover::Flag)
            .field("Mode", &FuzzMover::Mode)
            .field("Title", &FuzzMover::Title)
            .field("Offset", &FuzzMover::Offset)
            .field("Direction", &FuzzMover::Direction)
            .field("Tint", &FuzzMover::Tint)
            .field("Steps", &FuzzMover::Steps)
            .field("Words", &FuzzMover::Words)
            .field("Colors", &FuzzMover::Colors)
            .field("Target", &FuzzMover::Target)
            .field("Targets", &FuzzMover::Targets)
            .field("Link", &FuzzMover::Link)
            .field("Links", &FuzzMover::Links)
            .field("Shape", &FuzzMover::Shape)
            .field("Prefab", &FuzzMover::Prefab)
            .field("Ease", &FuzzMover::Ease)
            .field("Spread", &FuzzMover::Spread)
            .field("Fade", &FuzzMover::Fade)
            .field("Bursts", &FuzzMover::Bursts)
            .field("Call", &FuzzMover::Call)
            .field("Clip", &FuzzMover::Clip)
            .method("Touch", &FuzzMover::touch);
    }
    void onCreate() override { touch(); }
    // Flag is false by default, so a target is destroyed only when content asks for it. Content
    // also picks the target, which may be unset, hence the null test.
    void onStart() override {
        // A mover that owns its target removes it, so later frames see dead handles.
        if (Flag)
            if (plat::SceneObject* t = Target.get()) engine().destroy(t);
    }
    void onUpdate() override { touch(); }
    // Defined after FuzzLink, since its body reads that class's members and only the forward
    // declaration is known here.
    void touch();

    // No hook reads the three integers; they are here for content to set at different widths and
    // signs.
    int Count = 0;
    uint8_t Small = 0;
    int64_t Big = 0;
    float Speed = 1.0f;
    double Ratio = 0.5;
    bool Flag = false;
    FuzzMode Mode = FuzzMode::Idle;
    std::string Title;
    glm::vec2 Offset{0.0f};
    glm::vec3 Direction{0.0f};
    glm::vec4 Tint{1.0f};
    std::vector<int> Steps;
    std::vector<std::string> Words;
    std::vector<glm::vec4> Colors;
    plat::Handle<plat::SceneObject> Target;
    std::vector<plat::Handle<plat::SceneObject>> Targets;
    plat::Handle<FuzzLink> Link;
    std::vector<plat::Handle<FuzzLink>> Links;
    plat::Handle<FuzzShape> Shape;
    std::string Prefab;
    // The field kinds that other engine parts add.
    plat::Curve Ease;
    plat::ParticleRange Spread;
    plat::Gradient Fade;
    std::vector<plat::ParticleBurst> Bursts;
    plat::UIButtonCall Call;
    std::shared_ptr<plat::AnimClip> Clip;
    // Left out of describe, so content cannot set it; touch starts it afresh on each call.
    float sink = 0.0f;
};

class FuzzLink : public plat::Component {
    PLAT_COMPONENT(FuzzLink, plat::Component)
public:
    static void describe(plat::ClassBuilder<FuzzLink>& c) {
        c.field("Weight", &FuzzLink::Weight).field("Name", &FuzzLink::Name).field("Back", &FuzzLink::Back);
    }
    int Weight = 0;
    std::string Name;
    plat::Handle<FuzzMover> Back;
};

// Reads fields and follows handles the way a game component would, adding everything into sink.
// With default values the first line gives 1 + 0.5 + 0 + 0 + 1 + 0 = 2.5. Each handle is resolved
// again on every call and tested for null, because its object may have been destroyed since the
// last frame.
void FuzzMover::touch() {
    sink = Speed + static_cast<float>(Ratio) + Offset.x + Direction.y + Tint.w + static_cast<float>(Words.size());
    for (const glm::vec4& c : Colors) sink += c.x;
    if (plat::SceneObject* t = Target.get()) sink += static_cast<float>(t->name().size());
    for (auto& h : Targets)
        if (plat::SceneObject* t = h.get()) sink += static_cast<float>(t->components().size());
    if (FuzzLink* l = Link.get()) sink += static_cast<float>(l->Weight + l->Name.size());
    // Goes two handles deep, from link to mover. A link pointing back at this same mover is
    // harmless, since only Speed is read and touch is not called again.
    for (auto& h : Links)
        if (FuzzLink* l = h.get())
            if (FuzzMover* back = l->Back.get()) sink += back->Speed;
    if (FuzzShape* s = Shape.get()) sink += s->area() + static_cast<float>(s->Label.size());
    // The curve is evaluated at the sum so far, so content can push its argument far outside any
    // usual range; the spread and the gradient are sampled at a fixed 0.5.
    sink += Ease.evaluate(sink) + Spread.at(0.5f) + Fade.evaluate(0.5f).a + static_cast<float>(Bursts.size());
}

PLAT_DEFINE_COMPONENT(FuzzShape)
PLAT_DEFINE_COMPONENT(FuzzCircle)
PLAT_DEFINE_COMPONENT(FuzzMover)
PLAT_DEFINE_COMPONENT(FuzzLink)

bool setUp() {
    plat::Log::setQuiet(true);
    plat::ClassRegistry& r = plat::ClassRegistry::global();
    // The registry is global to the process and outlives each engine, so these classes are added
    // once, before any template that names them is read.
    for (const plat::ClassInfo* info : {&FuzzShape::staticClassInfo(), &FuzzCircle::staticClassInfo(),
                                        &FuzzMover::staticClassInfo(), &FuzzLink::staticClassInfo()})
        r.add(*info);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    // With exceptions turned off, a syntax error comes back as a discarded value, and the input
    // ends there.
    nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;

    plat::Engine engine;
    // A manual clock keeps real time out of the run, so an input replays the same way; the three
    // frames below cover 3/60 = 0.05 s.
    engine.time().setClock(std::make_shared<plat::ManualClock>());
    engine.setFrameStep(1.0 / 60.0);
    // An array is taken as a scene's roots. Any other JSON value, even a bare number, goes to
    // fromJson, which may answer null.
    if (json.is_array()) {
        plat::Template::instantiateRoots(engine, json, "fuzz", engine.createSceneId("Fuzz"));
    } else if (auto t = plat::Template::fromJson(json, "fuzz")) {
        plat::SceneObject* root = t->instantiate(engine);
        // The second tree hangs under the first, and this comes before the save so that root
        // already has it as a child when saveTree runs.
        t->instantiate(engine, &root->transform());
        if (auto copy = plat::Template::fromJson(plat::saveTree(*root), "fuzz copy")) copy->instantiate(engine);
    }
    for (int frame = 0; frame < 3; ++frame) engine.runFrame();
    (void)plat::dumpObjects(engine);
    return 0;
}
