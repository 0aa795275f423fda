// What reporting costs the frame: one accepted event, in memory and with the durable file log,
// and one remote-setting read as the ad pacing does it.
#include <benchmark/benchmark.h>

#include <memory>

#include "analytics/wrapper/GAWrapper.h"
#include "platform/base/DataFolder.h"
#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/SdkProfile.h"
#include "support/TempFolder.h"

namespace {

// The list holds the one value that BM_DesignEventInMemory later passes to setCustomDimension01,
// so keep the two strings the same.
plat::AnalyticsSettings benchSettings() {
    plat::AnalyticsSettings s;
    s.customDimensions01 = {"level-a"};
    return s;
}

// No data folder is set here, which is what separates this run from BM_DesignEventToFile.
void BM_DesignEventInMemory(benchmark::State& state) {
    plat::Log::setQuiet(true);
    plat::Engine engine;
    engine.service<plat::SdkProfile>().set(nlohmann::json::object());
    auto& s = engine.service<plat::AnalyticsService>();
    s.initialize(benchSettings());
    s.setCustomDimension01("level-a");
    for (auto _ : state) s.addDesignEvent("homepage:shop:skin_12");
}
BENCHMARK(BM_DesignEventInMemory);

void BM_DesignEventToFile(benchmark::State& state) {
    plat::Log::setQuiet(true);
    // Declared before the engine, so it is destroyed after it: locals go in reverse order, and the
    // folder outlives the services that use it.
    pipette::test::TempFolder folder;
    plat::Engine engine;
    // The folder is set before the analytics service is first asked for and initialised, so the
    // service can find it at start.
    engine.service<plat::DataFolder>().set(folder.path());
    engine.service<plat::SdkProfile>().set(nlohmann::json::object());
    auto& s = engine.service<plat::AnalyticsService>();
    s.initialize(benchSettings());
    for (auto _ : state) s.addDesignEvent("homepage:shop:skin_12");
}
BENCHMARK(BM_DesignEventToFile)->Unit(benchmark::kMicrosecond);

void BM_RemoteSettingRead(benchmark::State& state) {
    plat::Log::setQuiet(true);
    plat::Engine engine;
    engine.service<plat::SdkProfile>().set(
        {{"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}, {"values", {{"in_interval", "30"}}}}}}}});
    engine.service<plat::AnalyticsService>().initialize(benchSettings());
    // With readyAfterSeconds at 0, one frame before the loop gives the settings their chance to
    // arrive, so that wait stays out of the timing.
    engine.runFrame();
    for (auto _ : state) benchmark::DoNotOptimize(pipette::GAWrapper::InterstitialInterval());
}
BENCHMARK(BM_RemoteSettingRead);

} // namespace
