#include "app/HeadlessRunner.h"

#include <csignal>
#include <cstdlib>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "platform/base/Log.h"
#include "platform/input/InputScript.h"
#include "platform/render/Display.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/QuitRequest.h"

namespace pipette {

// No destructor, no flush, no last write: whatever the store holds now is what a player whose
// phone killed the game would find at the next start.
[[noreturn]] void HeadlessRunner::Die() {
#ifdef SIGKILL
    std::raise(SIGKILL);
#endif
    std::_Exit(137);
}

HeadlessRunner::HeadlessRunner(const AppOptions& options) : m_options(options) {}

HeadlessRunner::~HeadlessRunner() = default;

int HeadlessRunner::run() {
    std::optional<plat::InputScript> script;
    if (!m_options.script.empty()) {
        script = plat::InputScript::load(m_options.script);
        if (!script) return 2; // each malformed line was logged with its number
    }
    m_session = std::make_unique<GameSession>(m_options);
    GameSession& session = *m_session;
    if (!session.openDisplay()) return 1;
    if (!m_options.screenshot.empty() && !session.display()) {
        plat::Log::error("--screenshot needs --render offscreen");
        return 2;
    }
    AutoplayBot::SetStartLevel(session, m_options.level);
    if (!session.start()) return 1;
    if (script) script->attach(session.engine());
    std::optional<AutoplayBot> bot;
    // --shop-visit without --autoplay: a bot that plays no level and only visits the shop.
    if (m_options.autoplay > 0 || m_options.shopVisit)
        bot.emplace(session.engine(), m_options.autoplay, m_options.offers, m_options.shopVisit);

    int frames = m_options.frames;
    if (frames < 0) frames = bot ? AutoplayBot::kMaxFrames : script ? script->lastFrame() + 2 : 60;
    bool shot = false;
    const plat::QuitRequest& quit = session.engine().service<plat::QuitRequest>();
    int lastRun = 0;
    for (int i = 1; i <= frames && !(bot && bot->finished() && m_options.frames < 0); ++i) {
        if (i == m_options.killAtFrame) Die();
        session.runFrame();
        lastRun = i;
        if (!m_options.screenshot.empty() && i == m_options.atFrame) shot = session.display()->writeScreenshot(m_options.screenshot);
        if (quit.requested()) break;
    }
    // Each frame waited for the one before it; the last one is waited for here, so a run ends with
    // its every frame drawn, as a start that presents its first frame would.
    if (session.display()) session.display()->finish();
    if (quit.requested())
        plat::Log::info("the player left at frame " + std::to_string(session.engine().time().frameCount()) + " of " +
                        std::to_string(frames));
    // Without --at-frame the picture is of the last frame run, wherever the run ended (the bot
    // stops early once its levels are done); a player who left before the frame asked for gets
    // the last one they saw.
    if (!m_options.screenshot.empty() && !shot && lastRun > 0 && (m_options.atFrame < 0 || quit.requested()))
        shot = session.display()->writeScreenshot(m_options.screenshot);
    // A failure is reported at the end, after everything else asked for was still written.
    int code = 0;
    if (!m_options.screenshot.empty() && !shot) {
        int wanted = m_options.atFrame >= 0 ? m_options.atFrame : 1;
        if (wanted > lastRun) plat::Log::error("no screenshot written: frame " + std::to_string(wanted) + " was not reached");
        code = 1;
    }
    if (!m_options.dumpState.empty() && !session.writeStateDump(m_options.dumpState)) code = 1;
    if (bot && !bot->succeeded()) code = 1;
    if (script && !script->allStepsDone()) code = 1;
    return code;
}

} // namespace pipette
