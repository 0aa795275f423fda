// What one rendered frame costs on the offscreen surface at 720 x 1280: the 3D scene alone
// (200 lit meshes sharing one material, a quarter of them recoloured by property blocks) and the
// same scene under 300 UI elements (rounded and filled images, and labels). Each iteration runs
// one engine frame and waits for the GPU.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"

namespace {

using namespace plat;

// Returns null after marking the run as skipped, so a caller has to leave before it builds
// anything. Callers open the display before they create the engine, and as the earlier local it is
// also destroyed after the engine.
std::unique_ptr<Display> openDisplay(benchmark::State& state) {
    Log::setQuiet(true);
    DisplayOptions o;
    o.offscreen = true;
    o.width = 720;
    o.height = 1280;
    auto d = Display::open(o);
    if (!d) state.SkipWithError("no OpenGL ES context");
    return d;
}

void buildScene(Engine& engine) {
    SceneObject* cam = engine.createObject("Camera");
    // Fourteen up and fourteen back with a 45 degree pitch aims the view at the origin, the centre
    // of the grid of meshes below.
    cam->transform().setPosition({0, 14, -14});
    cam->transform().setEulerAngles({45, 0, 0});
    cam->addComponent<Camera>();
    engine.createObject("Sun")->addComponent<Light>()->transform().setEulerAngles({50, -30, 0});
    // Mesh and material are made once and handed to all 200 objects; a copy per object would
    // measure a different scene.
    auto cube = Mesh::cube();
    auto shared = Material::withShader(engine.service<Resources>(), "Lit");
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = engine.createObject("Mesh" + std::to_string(i));
        // 20 columns and 10 rows, one unit apart. Mesh 47 is in column 7, row 2, so it stands at x
        // = -2.5, z = -2.5.
        o->transform().setPosition({static_cast<float>(i % 20) - 9.5f, 0, static_cast<float>(i / 20) - 4.5f});
        o->transform().setLocalScale(glm::vec3(0.8f));
        o->addComponent<MeshHolder>()->setMesh(cube);
        auto* d = o->addComponent<MeshDrawer>();
        d->setSharedMaterial(shared);
        // Meshes 0, 4, 8 and so on, 50 in all, get their own colour through a block, which leaves
        // the shared material unchanged. Mesh 8 has red at 1/7.
        if (i % 4 == 0) {
            PropertyBlock b;
            b.setColor("_Color", {static_cast<float>(i % 7) / 7.0f, 0.5f, 1.0f, 1.0f});
            d->setPropertyBlock(b);
        }
    }
}

void buildUi(Engine& engine) {
    SceneObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<UICanvas>();
    for (int i = 0; i < 300; ++i) {
        // Parented to the canvas object, so the whole UI hangs under one UICanvas.
        SceneObject* o = engine.createObject("Element" + std::to_string(i), &canvas->transform());
        auto* r = o->addComponent<UIRect>();
        r->setSizeDelta({60, 40});
        // 10 columns 66 apart and 30 rows 40 apart: element 123 is in column 3, row 12, at (-102,
        // -120). At 60 x 40 each, neighbours in a row have a gap of 6 and rows touch without
        // overlapping.
        r->setAnchoredPosition(
            {static_cast<float>(i % 10) * 66.0f - 300.0f, static_cast<float>(i / 10) * 40.0f - 600.0f});
        // The last of each five is a label, which gives 60 labels and 240 images.
        if (i % 5 == 4) {
            auto* t = o->addComponent<UIText>();
            t->setText(std::to_string(i));
            t->setFontSize(24);
        } else {
            auto* img = o->addComponent<UIImage>();
            img->setColor({1, static_cast<float>(i % 3) / 3.0f, 0.2f, 0.9f});
            // Odd elements are rounded and even ones square, so both kinds are mixed along a row.
            img->setCornerRadius(i % 2 ? 12.0f : 0.0f);
            // A further 60 elements become radial fills at 60 percent; the other 180 images keep
            // the default fill.
            if (i % 5 == 3) {
                img->setFillMethod(UIFillMethod::Radial);
                img->setFillAmount(0.6f);
            }
        }
    }
}

void runFrames(benchmark::State& state, Display& display, Engine& engine) {
    engine.runFrame(); // shaders, uploads and glyphs happen once, outside the timing
    display.finish();
    for (auto _ : state) {
        engine.runFrame();
        display.finish();
    }
    // Read once after the loop and stored as a plain value, so it is not summed or averaged over
    // the iterations.
    state.counters["draws"] = engine.service<RenderSystem>().frameStats().drawCalls;
}

void BM_Frame200Meshes(benchmark::State& state) {
    auto display = openDisplay(state);
    if (!display) return;
    Engine engine;
    buildScene(engine);
    runFrames(state, *display, engine);
}
BENCHMARK(BM_Frame200Meshes)->Unit(benchmark::kMillisecond);

void BM_Frame200MeshesAnd300UIElements(benchmark::State& state) {
    auto display = openDisplay(state);
    if (!display) return;
    Engine engine;
    buildScene(engine);
    // The only difference from BM_Frame200Meshes, so subtracting that result gives the price of
    // the UI.
    buildUi(engine);
    runFrames(state, *display, engine);
}
BENCHMARK(BM_Frame200MeshesAnd300UIElements)->Unit(benchmark::kMillisecond);

} // namespace
