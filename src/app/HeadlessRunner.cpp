#include "app/HeadlessRunner.h"

#include "app/GameSession.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/render/Display.h"

namespace pipette {

int HeadlessRunner::run() {
    std::optional<plat::InputScript> script;
    if (!m_options.script.empty()) {
        script = plat::InputScript::load(m_options.script);
        if (!script) return 2; // each malformed line was logged with its number
    }
    GameSession session(m_options);
    if (!session.openDisplay()) return 1;
    if (!m_options.screenshot.empty() && !session.display()) {
        plat::Log::error("--screenshot needs --render offscreen");
        return 2;
    }
    if (!session.start()) return 1;
    if (script) script->attach(session.engine());

    int frames = m_options.frames;
    if (frames < 0) frames = script ? script->lastFrame() + 2 : 60;
    int shotFrame = m_options.atFrame >= 0 ? m_options.atFrame : frames;
    bool shot = false;
    for (int i = 1; i <= frames; ++i) {
        session.runFrame();
        if (!m_options.screenshot.empty() && i == shotFrame) shot = session.display()->writeScreenshot(m_options.screenshot);
    }
    if (!m_options.screenshot.empty() && !shot) {
        plat::Log::error("no screenshot written: frame " + std::to_string(shotFrame) + " was not reached");
        return 1;
    }
    if (!m_options.dumpState.empty() && !session.writeStateDump(m_options.dumpState)) return 1;
    return 0;
}

} // namespace pipette
