#pragma once

namespace plat {

// Remembers the bound framebuffer, the viewport and whether the scissor clips, and puts them
// back when it goes: work on one target (clearing, reading, copying, making it on first use)
// can then happen in the middle of another target's draws.
class GlSavedTarget {
public:
    GlSavedTarget();
    ~GlSavedTarget();
    GlSavedTarget(const GlSavedTarget&) = delete;
    GlSavedTarget& operator=(const GlSavedTarget&) = delete;

private:
    int m_framebuffer = 0;
    int m_viewport[4] = {0, 0, 0, 0};
    bool m_scissor = false;
};

} // namespace plat
