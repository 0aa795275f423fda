#pragma once
#include <memory>
#include <string>

#include "app/AppOptions.h"

namespace plat {
class Engine;
}

namespace pipette {

// One run of the game: the engine with its services set up from the options (data folder, log
// file, store, content, clocks, seeds), then the main scene. Window and headless runners both
// drive a session frame by frame; tests use it to run the real start-up.
class GameSession {
public:
    explicit GameSession(const AppOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads the main scene; false (with an error line) when the content is unusable.
    bool start();
    void runFrame();
    plat::Engine& engine() { return *m_engine; }
    const AppOptions& options() const { return m_options; }
    bool writeStateDump(const std::string& file) const;

    static constexpr double kHeadlessFrameStep = 1.0 / 60.0;
    static constexpr const char* kMainScene = "Main";

private:
    AppOptions m_options;
    std::unique_ptr<plat::Engine> m_engine;
};

} // namespace pipette
