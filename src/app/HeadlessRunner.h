#pragma once
#include "app/AppOptions.h"

namespace pipette {

// Steps a game session frame by frame without a window, then writes what was asked for.
class HeadlessRunner {
public:
    explicit HeadlessRunner(const AppOptions& options) : m_options(options) {}
    int run(); // process exit code: 0 ok, 1 the run failed, 2 bad input

private:
    [[noreturn]] static void Die();

    AppOptions m_options;
};

} // namespace pipette
