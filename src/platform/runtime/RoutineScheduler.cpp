/*
 * Steps routines across frames. start takes over the coroutine frame and runs its first step;
 * runFramePhase later resumes routines whose wait is over, and runEndOfFramePhase those waiting
 * for the end of the frame. Finishing destroys the coroutine frame but only marks the entry done;
 * compact erases it after a phase's walk, so indices hold while routines start or stop others.
 */
#include "platform/runtime/RoutineScheduler.h"

#include <algorithm>

#include "platform/runtime/Component.h"
#include "platform/runtime/Engine.h"

namespace plat {

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : m_routines)
        if (s->coroutine) s->coroutine.destroy();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, const std::string& name) {
    if (!routine.valid()) return RoutineHandle();
    auto state = std::make_shared<RoutineState>();
    state->coroutine = routine.release();
    state->owner = &owner;
    state->ownerToken = owner.token();
    state->name = name;
    state->id = m_nextId++;
    // Listed before its first step, so a stopAll made inside that step reaches it too.
    m_routines.push_back(state);
    resume(state); // the first step runs inside the start call
    return RoutineHandle(state);
}

void RoutineScheduler::stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    state->stopped = true;
    // A coroutine cannot be destroyed while it executes, so a running one is only marked, and
    // resume finishes it once it suspends.
    if (!state->running) finish(*state);
}

void RoutineScheduler::stopByName(const Component& owner, const std::string& name) {
    for (size_t i = 0; i < m_routines.size(); ++i) {
        auto s = m_routines[i];
        if (s->owner == &owner && s->name == name) stop(s);
    }
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (size_t i = 0; i < m_routines.size(); ++i) {
        auto s = m_routines[i];
        if (s->owner == &owner) stop(s);
    }
}

void RoutineScheduler::stopInactive() {
    for (size_t i = 0; i < m_routines.size(); ++i) {
        auto s = m_routines[i];
        if (s->done) continue;
        auto token = s->ownerToken.lock();
        // The token is tested first because owner is a raw pointer that may already dangle.
        if (!token || !token->alive || !s->owner->object().activeInHierarchy()) stop(s);
    }
}

int RoutineScheduler::runningCount() const {
    int n = 0;
    for (auto& s : m_routines)
        if (!s->done) ++n;
    return n;
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& state) {
    RoutineState& s = *state;
    // Steps nest when a routine starts another, so the outer one is restored afterwards;
    // await_transform relies on this to find the awaiting routine.
    RoutineState* outer = m_current;
    m_current = &s;
    s.running = true;
    ++m_steps;
    s.lastStepFrame = m_engine.time().frameCount();
    s.coroutine.promise().wait = {};
    s.coroutine.resume();
    s.running = false;
    m_current = outer;
    if (s.stopped || s.coroutine.done()) finish(s);
    // A stopped child does not wake its waiter here; that one goes on in a frame phase, once ready
    // sees the child done.
    if (s.done && !s.stopped && s.awaited) resumeWaiter(s);
}

void RoutineScheduler::resumeWaiter(const RoutineState& child) {
    // A nested routine is a step of the one awaiting it: that one goes on at once, as after a call.
    for (size_t i = 0; i < m_routines.size(); ++i) {
        auto s = m_routines[i];
        // Must come before the promise is read: a finished entry has no coroutine left.
        if (s->done || s->stopped || s->running) continue;
        const RoutineWait& w = s->coroutine.promise().wait;
        if (w.kind == RoutineWait::Kind::Child && w.child.get() == &child) {
            resume(s);
            return;
        }
    }
}

void RoutineScheduler::finish(RoutineState& s) {
    if (s.done) return;
    // Set before the coroutine is destroyed, so a second call arriving through destructors of its
    // locals returns at once.
    s.done = true;
    std::shared_ptr<RoutineState> child;
    if (s.coroutine) {
        // Copied out because the promise holding this pointer goes away with the coroutine.
        child = s.coroutine.promise().wait.child;
        s.coroutine.destroy();
    }
    s.coroutine = {};
    // The routine it was awaiting is part of it, so it ends too.
    if (child) stop(child);
}

bool RoutineScheduler::ready(RoutineState& s) const {
    const GameTime& t = m_engine.time();
    // A routine stepped in frame 7 is not ready before frame 8, even if its wait is already over.
    if (s.lastStepFrame >= t.frameCount()) return false; // never twice in one frame
    RoutineWait& w = s.coroutine.promise().wait;
    switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame: return true;
    // With until at 0.3, a time of 0.2999995 is enough, as the tolerance is 0.000001.
    case RoutineWait::Kind::GameSeconds: return t.time() + GameTime::kTimeTolerance >= w.until;
    case RoutineWait::Kind::RealSeconds: return t.realTime() + GameTime::kTimeTolerance >= w.until;
    // Left to runEndOfFramePhase.
    case RoutineWait::Kind::EndOfFrame: return false;
    case RoutineWait::Kind::Until: return !w.condition || w.condition();
    case RoutineWait::Kind::Child: return !w.child || w.child->done;
    }
    return true;
}

void RoutineScheduler::runFramePhase() {
    stopInactive();
    // Routines started during this walk already ran their first step; the fixed count skips them.
    size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        // The copy keeps the state alive and reachable even if a step starts routines and the
        // vector reallocates.
        auto s = m_routines[i];
        if (s->done || s->stopped) continue;
        // Checked again after stopInactive, since a routine stepped earlier in this walk may have
        // destroyed this owner.
        auto token = s->ownerToken.lock();
        if (!token || !token->alive) {
            stop(s);
            continue;
        }
        if (ready(*s)) resume(s);
    }
    compact();
}

void RoutineScheduler::runEndOfFramePhase() {
    size_t n = m_routines.size();
    int frame = m_engine.time().frameCount();
    for (size_t i = 0; i < n; ++i) {
        auto s = m_routines[i];
        if (s->done || s->stopped) continue;
        // A routine that awaits EndOfFrame again when resumed here is not visited twice, so it
        // waits for the next frame.
        if (s->coroutine.promise().wait.kind != RoutineWait::Kind::EndOfFrame) continue;
        auto token = s->ownerToken.lock();
        // Owners may have been destroyed or deactivated since the frame phase.
        if (!token || !token->alive || !s->owner->object().activeInHierarchy()) {
            stop(s);
            continue;
        }
        resume(s);
        // Resuming marks the step as this frame's, so a following NextFrame waits for the next one.
        s->lastStepFrame = frame;
    }
    compact();
}

void RoutineScheduler::compact() {
    // Once an entry is dropped, a RoutineHandle to it reads as not running with id 0, unless
    // something else still holds the state.
    m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(),
                                    [](const std::shared_ptr<RoutineState>& s) { return s->done; }),
                     m_routines.end());
}

} // namespace plat
