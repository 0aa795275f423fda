#pragma once
#include <string>

namespace plat {

class Engine;

// The game's wish to end the run, as a phone's back button on an app's first screen leaves the
// app. The game only asks; the runner that drives the frames looks after each frame and shuts
// down as it would for a closed window, so every service ends normally and what was asked for
// at the end (state dump, screenshot) is still written. Asking twice keeps the first reason.
class QuitRequest {
public:
    explicit QuitRequest(Engine&) {}

    void request(const std::string& reason);
    bool requested() const { return m_requested; }
    const std::string& reason() const { return m_reason; }

private:
    bool m_requested = false;
    std::string m_reason;
};

} // namespace plat
