#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSession.h"

namespace plat {
class Engine;
}

namespace pipette::fuzz {

// The real game as `pipette --headless --render none --seed 1` starts it, from an emptied data
// folder, so that inputs that reach the game through its files (the SDK profile, the store) meet
// the same start-up code a player's run does. `beforeStart` runs once the session's services
// exist and before the main scene loads, as the bot's level choice does.
// Once per process: a quiet log (a fuzzer's output is its own) and every component class of the
// engine and the game known by name, for content.
void registerGame();
// Sets up a fresh engine as a headless run steps: a manual clock, 1/60 s a frame.
void stepLikeHeadless(plat::Engine& engine);

std::unique_ptr<GameSession> startGame(AppOptions options, const std::string& dataDir,
                                       const std::function<void(plat::Engine&)>& beforeStart = {});

} // namespace pipette::fuzz
