/*
 * Shared set-up for the fuzz targets: class registration sits behind a static so repeated inputs
 * in one process do it once, while stepping is set on each new engine.
 */
#include "FuzzGame.h"

#include <memory>

#include "app/GameRegistry.h"
#include "app/GameSession.h"
#include "platform/base/Log.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"

namespace pipette::fuzz {

void registerGame() {
    static const bool once = [] {
        plat::Log::setQuiet(true);
        registerAllClasses();
        return true;
    }();
    (void)once;
}

void stepLikeHeadless(plat::Engine& engine) {
    engine.time().setClock(std::make_shared<plat::ManualClock>());
    engine.setFrameStep(GameSession::kHeadlessFrameStep);
}

} // namespace pipette::fuzz
