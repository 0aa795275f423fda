#include "FuzzGame.h"

#include <cstdlib>
#include <filesystem>

#include "app/GameRegistry.h"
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

std::unique_ptr<GameSession> startGame(AppOptions options, const std::string& dataDir,
                                       const std::function<void(plat::Engine&)>& beforeStart) {
    plat::Log::setQuiet(true);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::create_directories(dataDir);
    options.headless = true;
    options.render = RenderMode::None;
    options.seed = 1;
    options.dataDir = dataDir;
    auto session = std::make_unique<GameSession>(options);
    if (beforeStart) session->beforeStart(beforeStart);
    // The shipped content always starts; a start that fails is the input breaking the game.
    if (!session->openDisplay() || !session->start()) std::abort();
    return session;
}

} // namespace pipette::fuzz
