#pragma once
#include <memory>

#include "platform/runtime/Clock.h"

namespace plat {

// The engine's clocks for one frame: game time (scaled), real time, frame count, local date-time.
class GameTime {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxDelta = 1.0f / 3.0f; // a long hitch never turns into a huge step
    // A wait that ends at a time counts as over this close to it: sums of frame steps that are not
    // exact in binary (1/60 s, 0.02 s) land a hair short, and the wait must not lose a whole frame.
    static constexpr double kTimeTolerance = 1e-6;

    float deltaTime() const { return m_inFixedStep ? kFixedStep : m_delta; }
    float unscaledDeltaTime() const { return m_unscaledDelta; }
    double time() const { return m_time; }               // game seconds since start
    double unscaledTime() const { return m_unscaledTime; } // unscaled frame time since start
    double realTime() const { return m_clock->seconds() - m_startReal; }
    int frameCount() const { return m_frame; }
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float s) { m_timeScale = s < 0.0f ? 0.0f : s; }
    float fixedDeltaTime() const { return kFixedStep; }
    bool inFixedStep() const { return m_inFixedStep; }
    LocalDateTime now() const { return m_dateTime->now(); }

    const Clock& clock() const { return *m_clock; }
    void setClock(std::shared_ptr<Clock> clock);
    void setDateTime(std::shared_ptr<DateTimeSource> source) { m_dateTime = std::move(source); }

private:
    friend class Engine;
    std::shared_ptr<Clock> m_clock = std::make_shared<SteadyClock>();
    std::shared_ptr<DateTimeSource> m_dateTime = std::make_shared<SystemDateTime>();
    double m_startReal = 0.0;
    double m_lastReal = 0.0;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    double m_fixedAccumulator = 0.0;
    float m_delta = 0.0f;
    float m_unscaledDelta = 0.0f;
    float m_timeScale = 1.0f;
    int m_frame = 0;
    bool m_inFixedStep = false;
};

} // namespace plat
