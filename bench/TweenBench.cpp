// Tweens under load: one frame of many running value tweens and sequences.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/base/Log.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenHelpers.h"

namespace {

// Each of the `count` objects carries either one endless move or one endless sequence, so
// Arg(1000) gives 500 of each. Items processed counts objects, not tweens: a sequence holds three
// tweens and a callback yet adds one item.
void BM_FrameOfRunningTweens(benchmark::State& state) {
    plat::Log::setQuiet(true);
    plat::Engine engine;
    engine.time().setClock(std::make_shared<plat::ManualClock>());
    engine.setFrameStep(1.0 / 60.0);
    const int count = static_cast<int>(state.range(0));
    std::vector<plat::SceneObject*> objects;
    for (int i = 0; i < count; ++i) {
        plat::SceneObject* o = engine.createObject("T" + std::to_string(i));
        // Endless yoyo loops, so every frame steps every tween; half of them inside sequences.
        if (i % 2 == 0) {
            plat::tweenLocalMove(o->transform(), {1, 2, 3}, 0.5f)->setLoops(-1, plat::LoopType::Yoyo);
        } else {
            // The scale is joined to the outward move, so both fill the first 0.25 s. The callback
            // falls between the two moves, and the return ends the loop at 0.5 s.
            auto seq = plat::makeSequence(*o);
            seq->append(plat::tweenLocalMoveX(o->transform(), 1.0f, 0.25f))
                .join(plat::tweenScale(o->transform(), 2.0f, 0.25f))
                .appendCallback([] {})
                .append(plat::tweenLocalMoveX(o->transform(), 0.0f, 0.25f));
            seq->setLoops(-1);
        }
    }
    // Run one frame untimed, so first-frame work stays out of the measurement.
    engine.runFrame();
    for (auto _ : state) engine.runFrame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfRunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
