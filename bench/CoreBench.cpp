// The engine core under load: a frame of many stepping objects with routines, and building an
// object tree from a template.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/base/Log.h"
#include "platform/content/Template.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"

namespace {

// The load for both benchmarks: a step that moves the object, a routine that counts frames, and
// three fields a template can fill.
class BenchPart : public plat::Component {
    PLAT_COMPONENT(BenchPart, plat::Component)
public:
    float Speed = 1.0f;
    glm::vec4 Tint{1.0f};
    plat::Handle<plat::SceneObject> Target;
    int ticks = 0;

    // These names are the keys treeOf100 writes under "fields", so a rename has to be made in both
    // places.
    static void describe(plat::ClassBuilder<BenchPart>& c) {
        c.field("Speed", &BenchPart::Speed).field("Tint", &BenchPart::Tint).field("Target", &BenchPart::Target);
    }
    void onUpdate() override {
        glm::vec3 p = transform().localPosition();
        p.x += Speed * engine().time().deltaTime();
        transform().setLocalPosition(p);
    }
    // Runs for as long as its object does. The co_await is what hands control back to the frame;
    // without it the loop would never return.
    plat::Routine Tick() {
        for (;;) {
            co_await plat::NextFrame{};
            ++ticks;
        }
    }
};
PLAT_DEFINE_COMPONENT(BenchPart)

struct World {
    World() {
        plat::Log::setQuiet(true);
        // A clock moved by hand and a fixed step keep the frame's time independent of how fast the
        // machine runs.
        engine.time().setClock(std::make_shared<plat::ManualClock>());
        engine.setFrameStep(1.0 / 60.0);
        // The template names its components by the text "BenchPart", so the class has to be
        // registered before instantiate can build one.
        plat::ClassRegistry::global().add(BenchPart::staticClassInfo());
    }
    plat::Engine engine;
};

void BM_FrameOfObjectsWithStepsAndRoutines(benchmark::State& state) {
    World w;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // Each object gets both kinds of per-frame work, the onUpdate step and one resumed
        // routine.
        auto* part = w.engine.createObject("Part" + std::to_string(i))->addComponent<BenchPart>();
        part->startRoutine(part->Tick());
    }
    w.engine.runFrame(); // everything has started
    for (auto _ : state) w.engine.runFrame();
    // An item is one object stepped for one frame: 500 iterations over 1000 objects count as
    // 500,000.
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["objects"] = count;
}
BENCHMARK(BM_FrameOfObjectsWithStepsAndRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A root with 9 groups of 11 parts: 100 objects, each part pointing at its group.
plat::Json treeOf100() {
    plat::Json groups = plat::Json::array();
    for (int g = 0; g < 9; ++g) {
        plat::Json parts = plat::Json::array();
        std::string group = "Group" + std::to_string(g);
        // Ten parts and the group itself make 11 objects, so the tree has 1 + 9 * 11 = 100. Part
        // names repeat from group to group, but the group names that Target refers to are unique.
        for (int p = 0; p < 10; ++p)
            parts.push_back({{"name", "Part" + std::to_string(p)},
                             {"position", {p, 0, g}},
                             {"components",
                              {{{"type", "BenchPart"},
                                {"fields", {{"Speed", 0.5 * p}, {"Tint", {1, 0.5, 0, 1}}, {"Target", {{"ref", group}}}}}}}}});
        groups.push_back({{"name", group}, {"children", parts}});
    }
    return {{"name", "Root"}, {"components", {{{"type", "BenchPart"}}}}, {"children", groups}};
}

void BM_InstantiateTemplateOf100Objects(benchmark::State& state) {
    World w;
    // Built from JSON once, outside the loop, so only instantiation is timed.
    auto tmpl = plat::Template::fromJson(treeOf100(), "bench");
    for (auto _ : state) {
        plat::SceneObject* root = tmpl->instantiate(w.engine);
        benchmark::DoNotOptimize(root);
        // The tree is destroyed with the clock stopped; left alive, the trees would pile up in the
        // engine with each iteration.
        state.PauseTiming();
        w.engine.destroyImmediate(root);
        state.ResumeTiming();
    }
    // The 100 is the size of the tree from treeOf100 and must follow any change to its loops.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_InstantiateTemplateOf100Objects)->Unit(benchmark::kMicrosecond);

} // namespace
