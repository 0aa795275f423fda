#pragma once
#include <memory>

#include "app/AppOptions.h"

namespace pipette {

class GameSession;

// Plays in a window: pumps the window's events into the engine, runs a frame, presents it.
class WindowRunner {
public:
    explicit WindowRunner(const AppOptions& options);
    ~WindowRunner();
    int run();
    // The session run() played, kept until the runner goes (null when the run ended before one
    // was made), so the process can end it without unwinding it.
    GameSession* session() const { return m_session.get(); }

private:
    AppOptions m_options;
    std::unique_ptr<GameSession> m_session;
};

} // namespace pipette
