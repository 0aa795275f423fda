// What a send costs: one name with a handler and eight method listeners, with and without an
// argument. A send copies the two lists it walks (so receivers may change them); this shows the
// price of that copy next to the calls themselves.
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/events/AEvent.h"
#include "framework/events/EventManager.h"
#include "platform/base/Log.h"

namespace {

struct Counter {
    int hits = 0;
    void OnPlain() { ++hits; }
    void OnValue(int v) { hits += v; }
    static void describeEvents(pipette::EventMethodTable<Counter>& t) {
        t.method("OnPlain", &Counter::OnPlain, {"Plain"}).method("OnValue", &Counter::OnValue, {"Value"});
    }
};

class CountingEvent : public pipette::AEvent<> {
public:
    int hits = 0;
    void Run() override { ++hits; }
};

void BM_SendToEightListeners(benchmark::State& state) {
    plat::Log::setQuiet(true);
    pipette::EventManager bus;
    std::vector<Counter> owners(8);
    for (Counter& c : owners) bus.Register(c);
    bus.RegisterEvent("Plain", std::make_shared<CountingEvent>());
    for (auto _ : state) bus.Send("Plain");
    benchmark::DoNotOptimize(owners[0].hits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendToEightListeners);

void BM_SendWithArgumentToEightListeners(benchmark::State& state) {
    plat::Log::setQuiet(true);
    pipette::EventManager bus;
    std::vector<Counter> owners(8);
    for (Counter& c : owners) bus.Register(c);
    for (auto _ : state) bus.Send("Value", 1);
    benchmark::DoNotOptimize(owners[0].hits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendWithArgumentToEightListeners);

void BM_SendToNobody(benchmark::State& state) {
    plat::Log::setQuiet(true);
    pipette::EventManager bus;
    for (auto _ : state) bus.Send("Nobody");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendToNobody);

} // namespace
