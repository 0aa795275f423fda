#pragma once
#include <chrono>
#include <cstdint>

namespace plat {

// Monotonic real time in seconds. Injectable so that tests and headless runs are exact.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double seconds() const = 0;
};

class SteadyClock : public Clock {
public:
    SteadyClock() : m_start(std::chrono::steady_clock::now()) {}
    double seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

class ManualClock : public Clock {
public:
    double seconds() const override { return m_now; }
    void advance(double dt) { m_now += dt; }
    void set(double t) { m_now = t; }

private:
    double m_now = 0.0;
};

struct LocalDateTime {
    int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    // Milliseconds since 1970-01-01 of this wall-clock reading, treated as UTC.
    int64_t toEpochMillis() const;
    static LocalDateTime fromEpochMillis(int64_t ms);
};

class DateTimeSource {
public:
    virtual ~DateTimeSource() = default;
    virtual LocalDateTime now() const = 0;
};

class SystemDateTime : public DateTimeSource {
public:
    LocalDateTime now() const override;
};

// A date-time that starts at a fixed reading and follows a Clock, so frames move it forward.
class FollowingDateTime : public DateTimeSource {
public:
    FollowingDateTime(LocalDateTime start, const Clock& clock) : m_start(start), m_clock(clock) {}
    LocalDateTime now() const override;

private:
    LocalDateTime m_start;
    const Clock& m_clock;
};

} // namespace plat
