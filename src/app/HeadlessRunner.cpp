#include "app/HeadlessRunner.h"

#include "app/GameSession.h"
#include "platform/base/Log.h"

namespace pipette {

int HeadlessRunner::run() {
    GameSession session(m_options);
    if (!session.start()) return 1;
    int frames = m_options.frames < 0 ? 60 : m_options.frames;
    for (int i = 0; i < frames; ++i) session.runFrame();
    if (!m_options.dumpState.empty() && !session.writeStateDump(m_options.dumpState)) return 1;
    return 0;
}

} // namespace pipette
