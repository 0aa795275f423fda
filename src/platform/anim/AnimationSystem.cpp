#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/runtime/Engine.h"

namespace plat {

AnimationSystem::AnimationSystem(Engine& engine) : m_engine(engine) {
    engine.addPhaseHook(FramePhase::Animation, [this] { step(); });
}

void AnimationSystem::add(Player* player) {
    if (std::find(m_players.begin(), m_players.end(), player) == m_players.end()) m_players.push_back(player);
}

void AnimationSystem::remove(Player* player) {
    auto it = std::find(m_players.begin(), m_players.end(), player);
    if (it == m_players.end()) return;
    if (m_stepping) {
        // Keep indexes stable while the step walks the list; compacted when it ends.
        *it = nullptr;
        m_removedDuringStep = true;
    } else {
        m_players.erase(it);
    }
}

void AnimationSystem::step() {
    float dt = m_engine.time().deltaTime(), unscaled = m_engine.time().unscaledDeltaTime();
    // Animation events run game code that may enable or disable players: those enabled now
    // wait for the next frame, those disabled are skipped.
    m_stepping = true;
    size_t n = m_players.size();
    for (size_t i = 0; i < n; ++i)
        if (Player* p = m_players[i]) p->animate(dt, unscaled);
    m_stepping = false;
    if (m_removedDuringStep) {
        m_players.erase(std::remove(m_players.begin(), m_players.end(), nullptr), m_players.end());
        m_removedDuringStep = false;
    }
}

} // namespace plat
