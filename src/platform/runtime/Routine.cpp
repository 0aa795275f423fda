/*
 * Records what a coroutine waits for and manages ownership of its frame. Each co_await goes
 * through an await_transform overload that stores the wait in the promise, where the scheduler
 * reads it to decide when to resume. A Routine destroys its frame unless release has handed it
 * over.
 */
#include "platform/runtime/Routine.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Engine.h"

namespace plat {

// Returning from here takes the coroutine to its final suspend, so the scheduler finishes it like
// a normal end and a routine awaiting it goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::error("routine stopped by an unknown exception");
    }
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait = {};
    wait.kind = RoutineWait::Kind::NextFrame;
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(EndOfFrame) {
    wait = {};
    wait.kind = RoutineWait::Kind::EndOfFrame;
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Seconds s) {
    wait = {};
    wait.kind = RoutineWait::Kind::GameSeconds;
    // The deadline is fixed at the await: at game time 10.0, Seconds{0.5} stores 10.5.
    wait.until = Engine::current().time().time() + s.seconds;
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(RealSeconds s) {
    wait = {};
    wait.kind = RoutineWait::Kind::RealSeconds;
    wait.until = Engine::current().time().realTime() + s.seconds;
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Until u) {
    wait = {};
    wait.kind = RoutineWait::Kind::Until;
    wait.condition = std::move(u.condition);
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& nested) {
    wait = {};
    RoutineScheduler& scheduler = Engine::current().routines();
    RoutineState* self = scheduler.current();
    // The child runs under the owner of the routine being stepped, so without one it is not
    // started, and the caller goes on without suspending.
    if (!self || !self->owner) {
        Log::error("a nested routine was awaited outside a running routine");
        return {true};
    }
    RoutineHandle child = scheduler.start(*self->owner, std::move(nested), "");
    auto state = child.state();
    if (!state || state->done) return {true}; // finished inside its first step: carry on at once
    // Set only after the first step, so a child that ends within it does not try to wake a parent
    // that has not suspended yet.
    state->awaited = true;
    wait.kind = RoutineWait::Kind::Child;
    wait.child = state;
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

bool RoutineHandle::isRunning() const {
    auto s = m_state.lock();
    return s && !s->done && !s->stopped;
}

uint64_t RoutineHandle::id() const {
    auto s = m_state.lock();
    return s ? s->id : 0;
}

} // namespace plat
