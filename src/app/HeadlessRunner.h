#pragma once
#include <memory>

#include "app/AppOptions.h"

namespace pipette {

class GameSession;

// Steps a game session frame by frame without a window, then writes what was asked for.
class HeadlessRunner {
public:
    explicit HeadlessRunner(const AppOptions& options);
    ~HeadlessRunner();
    int run(); // process exit code: 0 ok, 1 the run failed, 2 bad input
    // The session run() played, kept until the runner goes (null when the run ended before one
    // was made), so the process can end it without unwinding it.
    GameSession* session() const { return m_session.get(); }

private:
    [[noreturn]] static void Die();

    AppOptions m_options;
    std::unique_ptr<GameSession> m_session;
};

} // namespace pipette
