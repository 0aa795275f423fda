#pragma once
#include "app/AppOptions.h"

namespace pipette {

// Plays in a window: pumps the window's events into the engine, runs a frame, presents it.
class WindowRunner {
public:
    explicit WindowRunner(const AppOptions& options) : m_options(options) {}
    int run();

private:
    AppOptions m_options;
};

} // namespace pipette
