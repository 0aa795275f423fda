/*
 * Times three UI queries on one synthetic page: laying out the whole canvas, finding what lies
 * under a point, and resolving the screen rectangle of a single nested cell. Each benchmark builds
 * its own page before its timed loop and then calls the service or component directly. No engine
 * frame runs, so the figures hold neither rendering nor per-frame updates.
 */
#include <benchmark/benchmark.h>

#include "platform/base/Log.h"
#include "platform/input/PointerRouter.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UICanvases.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"

namespace {

// 500 elements on one canvas: 50 rows, each a stretched panel holding an icon, a label and
// seven cells, roughly a shop page repeated.
struct Screenful {
    plat::Engine engine;
    Screenful() {
        plat::Log::setQuiet(true);
        engine.service<plat::Screen>().setSize(1080, 2340);
        plat::SceneObject* canvas = engine.createObject("Canvas");
        canvas->addComponent<plat::UICanvas>();
        // The canvas is the first of the 500. A full row adds ten (panel and nine cells), so 49
        // rows reach 491, and the fiftieth stops after its panel and eight cells.
        int made = 1;
        for (int row = 0; made < 500; ++row) {
            plat::SceneObject* panel = engine.createObject("Row" + std::to_string(row), &canvas->transform());
            auto* r = panel->addComponent<plat::UIRect>();
            r->setAnchorMin({0, 1});
            r->setAnchorMax({1, 1});
            r->setPivot({0.5f, 1});
            r->setSizeDelta({-40, 60});
            // Rows are 60 high but step down by 30, so each overlaps the next by half, and a point
            // can lie in two rows.
            r->setAnchoredPosition({0, -20.0f - 30.0f * row});
            panel->addComponent<plat::UIImage>()->setCornerRadius(12);
            ++made;
            for (int c = 0; c < 9 && made < 500; ++c, ++made) {
                plat::SceneObject* cell = engine.createObject("Cell" + std::to_string(c), &panel->transform());
                auto* cr = cell->addComponent<plat::UIRect>();
                // Anchors split the panel's width into ninths: cell 3 spans 3/9 to 4/9, less the 6
                // units taken off by the size delta.
                cr->setAnchorMin({c / 9.0f, 0});
                cr->setAnchorMax({(c + 1) / 9.0f, 1});
                cr->setSizeDelta({-6, -6});
                if (c == 1)
                    cell->addComponent<plat::UIText>()->setText("Level 12");
                else
                    cell->addComponent<plat::UIImage>();
            }
        }
    }
};

void BM_UiLayoutFiveHundred(benchmark::State& state) {
    Screenful s;
    plat::UICanvases& canvases = s.engine.service<plat::UICanvases>();
    // Kept outside the loop so its capacity can carry over between passes. The element counter
    // reads the result of the last one.
    std::vector<plat::UILayoutEntry> entries;
    for (auto _ : state) {
        canvases.layoutInto(entries);
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["elements"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_UiLayoutFiveHundred);

void BM_UiHitTestFiveHundred(benchmark::State& state) {
    Screenful s;
    plat::PointerRouter& router = s.engine.service<plat::PointerRouter>();
    float y = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(router.hitTest({540.0f, 2300.0f - y}));
        // The probe walks down the page in steps of 37, from 2300 to 783 (y = 1517, the first
        // value above 1500), then starts again: 42 different points.
        y = y > 1500.0f ? 0.0f : y + 37.0f;
    }
}
BENCHMARK(BM_UiHitTestFiveHundred);

void BM_UiRectFrameDeepLeaf(benchmark::State& state) {
    Screenful s;
    // Must name a cell that the constructor makes, since the result is dereferenced unchecked. Row
    // 40 is a full row, so Cell5 exists.
    plat::UIRect* leaf = s.engine.find("Canvas/Row40/Cell5")->getComponent<plat::UIRect>();
    for (auto _ : state) benchmark::DoNotOptimize(leaf->screenRect());
}
BENCHMARK(BM_UiRectFrameDeepLeaf);

} // namespace
