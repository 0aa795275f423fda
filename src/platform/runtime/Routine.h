#pragma once
// Routines: cooperative multi-frame behaviour written as C++20 coroutines.
//
//   plat::Routine Dropper::DrawCo() {
//       co_await plat::NextFrame{};          // resume in the next frame's routine phase
//       co_await plat::Seconds{0.3f};        // game time; frozen while the time scale is 0
//       co_await plat::RealSeconds{1.0f};    // real time, goes on at time scale 0
//       co_await plat::EndOfFrame{};         // after rendering, this frame
//       co_await plat::Until{[this] { return ready; }};
//       co_await OtherCo();                  // runs the nested routine, waits until it ends
//   }
//
// Write routines as member functions (or free functions taking what they need by value):
// a lambda coroutine's captures die with the lambda, before the routine ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Coro.h"

namespace plat {

class Component;
struct RoutineState;

struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};
struct Until {
    std::function<bool()> condition;
};

struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    double until = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> child;
};

class Routine {
public:
    struct promise_type;
    using CoHandle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(EndOfFrame);
        Awaiter await_transform(Seconds s);
        Awaiter await_transform(RealSeconds s);
        Awaiter await_transform(Until u);
        Awaiter await_transform(Routine&& nested);
    };

    Routine() = default;
    explicit Routine(CoHandle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    CoHandle release() {
        CoHandle h = m_handle;
        m_handle = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(m_handle); }

private:
    CoHandle m_handle;
};

// A weak view of a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : m_state(std::move(s)) {}
    bool isRunning() const;
    uint64_t id() const;
    std::shared_ptr<RoutineState> state() const { return m_state.lock(); }

private:
    std::weak_ptr<RoutineState> m_state;
};

struct RoutineState {
    Routine::CoHandle coroutine;
    Component* owner = nullptr;
    std::weak_ptr<struct LifeToken> ownerToken;
    std::string name;
    uint64_t id = 0;
    int lastStepFrame = -1;
    bool running = false; // inside resume(): stopping now only marks it
    bool stopped = false;
    bool done = false;
    bool awaited = false; // nested: a routine waits for this one to end
};

} // namespace plat
