#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameTime.h"

namespace plat {
namespace {
constexpr double kEndless = 1e300;
}

Tween::Tween(float duration, Ease ease) : m_duration(std::max(0.0f, duration)), m_ease(ease) {}

Tween& Tween::setEase(Ease ease) {
    m_ease = ease;
    m_curve.reset();
    return *this;
}

Tween& Tween::setEase(const Curve& curve) {
    m_curve = curve;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    m_delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    m_loops = loops < 0 ? -1 : std::max(1, loops);
    m_loopType = type;
    return *this;
}

Tween& Tween::setUnscaledTime(bool unscaled) {
    m_unscaled = unscaled;
    return *this;
}

Tween& Tween::setTarget(const TweenTarget& target) {
    m_target = target;
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    m_onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    m_onComplete = std::move(fn);
    return *this;
}

double Tween::totalDuration() const {
    if (m_loops < 0) return kEndless;
    return static_cast<double>(m_delay) + static_cast<double>(m_duration) * m_loops;
}

float Tween::easeAt(float progress) const {
    if (!m_curve) return applyEase(m_ease, progress);
    float span = m_curve->endTime();
    return m_curve->evaluate(span > 0.0f ? progress * span : progress);
}

void Tween::renderLoop(int loop, float progress) {
    bool backwards = m_yoyoAllowed && m_loopType == LoopType::Yoyo && loop % 2 == 1;
    render(easeAt(backwards ? 1.0f - progress : progress));
}

void Tween::goTo(double elapsed) {
    if (!isActive()) return;
    if (!m_target.alive()) {
        m_killed = true; // the target is gone: stop without touching it
        killed();
        return;
    }
    m_elapsed = std::max(m_elapsed, elapsed);
    // Within the tolerance of a boundary counts as on it, as for routine waits of the same length.
    constexpr double tolerance = GameTime::kTimeTolerance;
    double local = m_elapsed - m_delay;
    if (local + tolerance < 0.0) return;
    if (!m_begun) {
        m_begun = true;
        begin();
    }
    bool finished = true;
    int loop = 0;
    float progress = 1.0f;
    if (m_duration > 0.0f) {
        double done = std::floor((local + tolerance) / m_duration);
        if (m_loops >= 0 && done >= m_loops) {
            loop = m_loops - 1;
        } else {
            finished = false;
            // A loop count this large only happens to endless tweens; wrapping keeps yoyo parity.
            loop = static_cast<int>(std::fmod(done, 1 << 30));
            progress = static_cast<float>(std::clamp((local - done * m_duration) / m_duration, 0.0, 1.0));
        }
    }
    if (loop != m_loop) {
        // Crossed into a later loop: show the end of the one we were in, then start over.
        renderLoop(m_loop, 1.0f);
        if (!isActive()) return; // a callback inside a sequence may kill us
        restartLoop();
        m_loop = loop;
    }
    renderLoop(loop, progress);
    if (!isActive()) return;
    if (m_onUpdate) m_onUpdate();
    if (finished && isActive()) {
        m_complete = true;
        if (m_onComplete) m_onComplete();
    }
}

void Tween::kill(bool complete) {
    if (!isActive()) return;
    if (complete && m_target.alive()) {
        if (m_loops < 0) m_loops = m_loop + 1;
        goTo(totalDuration());
    }
    if (!m_complete) {
        m_killed = true;
        killed();
    }
}

void Tween::rewind() {
    if (m_killed) return;
    if (m_begun) resetToStart();
    m_elapsed = 0.0;
    m_loop = 0;
    m_complete = false;
}

} // namespace plat
