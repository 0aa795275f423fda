// What the ad mediation costs the main thread: parsing an order string, a whole interstitial
// request walked to its callback when no network has an ad (each Show re-reads the order
// documents, as they may have changed, so this is the cost a screen pays per request), and an
// idle frame with the mediator, its three networks and the banner keeper, after some number of
// finished requests (the cost must not grow with them); and a frame with the ads inspector open
// in the developer overlay over a full ring of requests, laid out only (closed, then open) and
// drawn on the offscreen surface at 720 x 1280.
#include <benchmark/benchmark.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "ads/banner/BannerAd.h"
#include "ads/mediator/Ads.h"
#include "analytics/wrapper/GAWrapper.h"
#include "ads/inspector/AdsInspector.h"
#include "ads/inspector/AdsInspectorView.h"
#include "platform/base/Log.h"
#include "platform/debug/DevOverlay.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/sdk/SdkProfile.h"

namespace {

struct AdsWorld {
    AdsWorld() {
        plat::Log::setQuiet(true);
        engine.time().setClock(clock);
        engine.setFrameStep(1.0 / 60.0);
        // None of the game's three networks ever fills (the video network's dashboard is empty,
        // so it has no name it could load).
        const nlohmann::json noFill = {{"fillRate", {{"banner", 0}, {"interstitial", 0}, {"rewarded", 0}}}};
        engine.service<plat::SdkProfile>().set({{"admob", noFill}, {"audience", noFill}, {"videonet", noFill}});
        engine.createObject("GAWrapper")->addComponent<pipette::GAWrapper>();
        ads = engine.createObject("Ads")->addComponent<pipette::Ads>();
    }
    std::shared_ptr<plat::ManualClock> clock = std::make_shared<plat::ManualClock>();
    plat::Engine engine;
    pipette::Ads* ads = nullptr;
};

void BM_ParseCfg(benchmark::State& state) {
    AdsWorld w;
    for (auto _ : state) benchmark::DoNotOptimize(w.ads->ParseCfg("f2,u,f1,a1,a2,a3,f3").size());
}
BENCHMARK(BM_ParseCfg);

void BM_UnservedInterstitialRequest(benchmark::State& state) {
    AdsWorld w;
    for (int i = 0; i < 300; ++i) w.engine.runFrame(); // the preloads have answered (no fill)
    for (auto _ : state) {
        bool done = false;
        w.ads->ShowInterstitial([&done](bool, bool, pipette::Advertiser) { done = true; });
        while (!done) w.engine.runFrame();
    }
}
BENCHMARK(BM_UnservedInterstitialRequest);

void BM_IdleFrameAfterFinishedRequests(benchmark::State& state) {
    AdsWorld w;
    w.engine.createObject("BannerAd")->addComponent<pipette::BannerAd>();
    for (int i = 0; i < 300; ++i) w.engine.runFrame(); // the preloads and the banner keeper's first asks
    for (int64_t n = 0; n < state.range(0); ++n) {
        bool done = false;
        w.ads->ShowInterstitial([&done](bool, bool, pipette::Advertiser) { done = true; });
        while (!done) w.engine.runFrame();
    }
    for (auto _ : state) w.engine.runFrame();
}
BENCHMARK(BM_IdleFrameAfterFinishedRequests)->Arg(0)->Arg(1000);

// The mediator after its preloads and a whole ring of finished requests, so the inspector has
// every row it can have.
void fillInspectorRing(AdsWorld& w) {
    for (int i = 0; i < 300; ++i) w.engine.runFrame();
    for (size_t n = 0; n < pipette::AdsInspector::Capacity; ++n) {
        bool done = false;
        w.ads->ShowInterstitial([&done](bool, bool, pipette::Advertiser) { done = true; });
        while (!done) w.engine.runFrame();
    }
}

void BM_FrameWithAdsInspector(benchmark::State& state) {
    AdsWorld w;
    fillInspectorRing(w);
    if (state.range(0)) w.engine.service<plat::DevOverlay>().open(pipette::AdsInspectorView::kName);
    for (int i = 0; i < 10; ++i) w.engine.runFrame(); // the GUI's first frames build its font
    for (auto _ : state) w.engine.runFrame();
}
BENCHMARK(BM_FrameWithAdsInspector)->Arg(0)->Arg(1);

void BM_RenderedFrameWithAdsInspector(benchmark::State& state) {
    plat::DisplayOptions o;
    o.offscreen = true;
    o.width = 720;
    o.height = 1280;
    std::unique_ptr<plat::Display> display = plat::Display::open(o);
    if (!display) {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    {
        AdsWorld w;
        w.engine.service<plat::RenderSystem>();
        fillInspectorRing(w);
        w.engine.service<plat::DevOverlay>().open(pipette::AdsInspectorView::kName);
        for (int i = 0; i < 10; ++i) w.engine.runFrame();
        for (auto _ : state) {
            w.engine.runFrame();
            display->finish();
        }
    }
}
BENCHMARK(BM_RenderedFrameWithAdsInspector);

} // namespace
