#include "app/WindowRunner.h"

#include <chrono>
#include <thread>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/DataFolder.h"
#include "platform/base/Log.h"
#include "platform/debug/DevOverlay.h"
#include "platform/input/BackButton.h"
#include "platform/input/InputScript.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Display.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/QuitRequest.h"
#include "platform/widgets/Screen.h"

namespace pipette {
namespace {
std::string screenshotName(plat::Engine& engine) {
    plat::LocalDateTime t = engine.time().now();
    char name[64];
    std::snprintf(name, sizeof name, "screenshot-%04d%02d%02d-%02d%02d%02d-%03d.png", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.millisecond);
    return engine.service<plat::DataFolder>().file(name);
}
} // namespace

WindowRunner::WindowRunner(const AppOptions& options) : m_options(options) {}

WindowRunner::~WindowRunner() = default;

int WindowRunner::run() {
    std::optional<plat::InputScript> script;
    if (!m_options.script.empty()) {
        script = plat::InputScript::load(m_options.script);
        if (!script) return 2;
    }
    m_session = std::make_unique<GameSession>(m_options);
    GameSession& session = *m_session;
    if (!session.openDisplay()) return 1;
    // The sound card opens beside the first frames instead of before them (silent, logged, without one).
    session.engine().service<plat::AudioSystem>().openDeviceInBackground();
    AutoplayBot::SetStartLevel(session, m_options.level);
    if (!session.start()) return 1;
    plat::Engine& engine = session.engine();
    std::optional<AutoplayBot> bot;
    // --shop-visit without --autoplay: a bot that plays no level and only visits the shop.
    if (m_options.autoplay > 0 || m_options.shopVisit)
        bot.emplace(engine, m_options.autoplay, m_options.offers, m_options.shopVisit);
    if (script) script->attach(engine);
    plat::Display& display = *session.display();
    auto& router = engine.service<plat::PointerRouter>();
    auto& overlay = engine.service<plat::DevOverlay>();
    const auto& quitRequest = engine.service<plat::QuitRequest>();

    // Frames are paced to 60 a second even where the swap does not wait for the screen (Xvfb,
    // some drivers), so the game neither races nor burns a core.
    using FrameClock = std::chrono::steady_clock;
    const auto framePeriod = std::chrono::microseconds(16667);
    auto nextFrame = FrameClock::now();
    for (int frame = 1; m_options.frames < 0 || frame <= m_options.frames; ++frame) {
        bool quit = false, shotRequested = false;
        for (const plat::DisplayEvent& ev : display.pollEvents()) {
            using K = plat::DisplayEvent::Kind;
            switch (ev.kind) {
            case K::PointerDown: router.down(ev.position, ev.pointer); break;
            case K::PointerUp: router.up(ev.position, ev.pointer); break;
            case K::PointerDrag: router.drag(ev.position, ev.pointer); break;
            case K::Key:
                shotRequested |= ev.key == "F12";
                overlay.key(ev.key);
                break;
            case K::Back: engine.service<plat::BackButton>().press(); break;
            case K::Wheel: overlay.wheel(ev.position, ev.wheel); break;
            case K::Resized: {
                glm::ivec2 s = display.screenSize();
                engine.service<plat::Screen>().setSize(s.x, s.y);
                break;
            }
            case K::Pause: engine.pause(true); break;
            case K::Resume: engine.pause(false); break;
            case K::Quit: quit = true; break;
            }
        }
        if (quit) break;
        session.runFrame();
        if (shotRequested) {
            std::string file = screenshotName(engine);
            if (display.writeScreenshot(file)) plat::Log::info("screenshot written to " + file);
        }
        // The last frame is known ahead only with --frames; an open-ended window shoots its first.
        if (!m_options.screenshot.empty() &&
            frame == (m_options.atFrame >= 0 ? m_options.atFrame : m_options.frames > 0 ? m_options.frames : 1))
            display.writeScreenshot(m_options.screenshot);
        display.present();
        // The game asked to end (the back button on the hall): the same way out as a closed window.
        if (quitRequest.requested()) break;
        if (frame == m_options.frames) break; // the last frame needs no wait after it
        nextFrame += framePeriod;
        auto now = FrameClock::now();
        if (nextFrame > now)
            std::this_thread::sleep_until(nextFrame);
        else
            nextFrame = now; // a slow frame does not make the next ones hurry
    }
    if (!m_options.dumpState.empty()) session.writeStateDump(m_options.dumpState);
    return script && !script->allStepsDone() ? 1 : 0;
}

} // namespace pipette
