#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/tween/Sequence.h"

namespace plat {
namespace {
bool played(const TweenPtr& t) { return t->isActive() && !t->isNested(); }
} // namespace

TweenManager::TweenManager(Engine& engine) : m_engine(engine) {
    engine.addPhaseHook(FramePhase::Tweens, [this] { step(); });
}

void TweenManager::step() {
    const GameTime& time = m_engine.time();
    double scaled = time.deltaTime();
    double unscaled = time.unscaledDeltaTime();
    // Tweens made by callbacks during this walk are past n: they start with the next frame.
    size_t n = m_tweens.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = m_tweens[i]; // a callback may kill it; the copy keeps it alive meanwhile
        if (!played(t)) continue;
        t->goTo(t->elapsed() + (t->usesUnscaledTime() ? unscaled : scaled));
    }
    m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(), [](const TweenPtr& t) { return !played(t); }),
                   m_tweens.end());
}

int TweenManager::killTarget(const void* key, bool complete) {
    if (!key) return 0;
    int killed = 0;
    // Completing may run callbacks that add tweens; those are not the ones asked about.
    size_t n = m_tweens.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = m_tweens[i];
        if (!played(t)) continue;
        if (t->target().key == key) {
            t->kill(complete);
            ++killed;
        } else if (auto* seq = dynamic_cast<Sequence*>(t.get())) {
            killed += seq->killTarget(key, complete);
        }
    }
    return killed;
}

int TweenManager::killAll(bool complete) {
    int killed = 0;
    size_t n = m_tweens.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = m_tweens[i];
        if (!played(t)) continue;
        t->kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::activeCount() const {
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(), played));
}

} // namespace plat
