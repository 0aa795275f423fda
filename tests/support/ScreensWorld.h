#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "core/dropper/Dropper.h"
#include "core/level/Level.h"
#include "core/level/PaintFloor.h"
#include "core/play/GamePlay.h"
#include "framework/ui/UIManager.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/SdkProfile.h"
#include "platform/store/KeyValueStore.h"
#include "platform/widgets/UIRect.h"
#include "support/TempFolder.h"

namespace pipette::test {

// The real game on the main scene from a fresh data folder, headless at 1/60 s a frame, started
// at a chosen level; with `offscreen` it renders into an offscreen surface for pixel checks.
// UI elements are tapped where a player's finger would go: the centre of their rectangle,
// through the pointer router. With an SDK profile the run is also seeded, so the wall clock
// (which paces interstitials) follows the frames. A content folder other than the shipped one
// (ContentWithScenes) can be given; a screen size other than the default phone's (1080 x 2340)
// makes the device a phone of that size.
class ScreensWorld {
public:
    explicit ScreensWorld(int level = 1, bool offscreen = false, nlohmann::json sdkProfile = nullptr,
                          const std::string& contentDir = {}, glm::ivec2 screen = glm::ivec2(0)) {
        options.headless = true;
        options.render = offscreen ? RenderMode::Offscreen : RenderMode::None;
        options.dataDir = folder.file("data");
        options.contentDir = contentDir;
        if (screen.x > 0) options.device = folder.writeJson("device.json", {{"screen", {screen.x, screen.y}}});
        if (sdkProfile.is_object()) options.seed = 1;
        session = std::make_unique<GameSession>(options);
        if (sdkProfile.is_object()) engine().service<plat::SdkProfile>().set(std::move(sdkProfile));
        opened = !offscreen || session->openDisplay();
        AutoplayBot::SetStartLevel(*session, level);
        started = opened && session->start();
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) session->runFrame();
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    plat::Engine& engine() { return session->engine(); }
    GamePlay& play() { return *GamePlay::Instance; }
    UIManager& ui() { return *UIManager::Instance; }
    plat::KeyValueStore& store() { return engine().service<plat::KeyValueStore>(); }
    plat::SceneObject* find(const std::string& path) { return engine().find(path); }
    template <class T>
    T* get(const std::string& path) {
        plat::SceneObject* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    // A screen made from its template under a UI layer, as the screen manager makes pop-ups.
    plat::SceneObject* place(const std::string& templatePath, plat::UIRect& layer) {
        auto prefab = engine().service<plat::Resources>().load<plat::Template>(templatePath);
        return prefab ? prefab->instantiate(engine(), &layer.transform()) : nullptr;
    }

    bool ready() {
        GamePlay* p = GamePlay::Instance.get();
        return p && p->IsGameState() && p->IsStageReady && !p->IsResetting() && p->Dropper && !p->Dropper->IsDoing;
    }
    // Runs frames until the level takes taps; false if it never does.
    bool settle(int limit = 600) { return waitFor([this] { return ready(); }, limit); }
    // Runs frames until `done` holds; false if it never does within `limit` frames.
    template <class Fn>
    bool waitFor(Fn done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) frames(1);
        return done();
    }

    // A press and, one frame later, a release at a screen point.
    void tapAt(glm::vec2 point) {
        auto& router = engine().service<plat::PointerRouter>();
        router.down(point);
        frames(1);
        router.up(point);
        frames(1);
    }
    // Taps the middle of a UI element by its path ("UIRoot/GameScreen/BottomBar/BtnReset").
    void tap(const std::string& path) {
        auto* rect = get<plat::UIRect>(path);
        ASSERT_NE(rect, nullptr) << "no UI element " << path;
        tapAt(rect->screenCenter());
    }
    // Taps paint region i where a player's finger would reach it.
    void tapRegion(int i) {
        auto point = AutoplayBot::TapPoint(engine(), *play().Level->paintFloors.at(static_cast<size_t>(i)));
        ASSERT_TRUE(point) << "no screen point reaches region " << i;
        tapAt(*point);
    }

    // Offscreen: a frame drawn and read back (kept as `name` under PIPETTE_SCREENSHOT_DIR).
    plat::Image shot(const char* name) {
        frames(1);
        plat::Display* d = session->display();
        if (const char* dir = std::getenv("PIPETTE_SCREENSHOT_DIR")) d->writeScreenshot(std::string(dir) + "/" + name);
        return d->readPixels();
    }
    // The pixel at the middle of a UI element.
    glm::ivec2 centre(const std::string& path) {
        glm::vec2 c = get<plat::UIRect>(path)->screenCenter();
        return {static_cast<int>(c.x), static_cast<int>(c.y)};
    }

    int designEvents(const std::string& id) {
        int n = 0;
        for (const auto& e : engine().service<plat::AnalyticsService>().events())
            if (e.value("eventId", "") == id) ++n;
        return n;
    }
    int progressionEvents(const std::vector<std::string>& parts) {
        int n = 0;
        for (const auto& e : engine().service<plat::AnalyticsService>().events())
            if (e.contains("progression") && e["progression"] == parts) ++n;
        return n;
    }

    TempFolder folder;
    AppOptions options;
    std::unique_ptr<GameSession> session;
    bool opened = false;
    bool started = false;
};

} // namespace pipette::test
