#include "platform/sdk/CloudOperation.h"

#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"

namespace plat {

CloudOperation::CloudOperation(Engine& engine) : m_state(std::make_shared<Shared>()) { m_state->engine = &engine; }

void CloudOperation::post(Continuation work) const {
    CloudOperation self = *this;
    m_state->engine->mainQueue().post([self, work = std::move(work)] { work(self); });
}

void CloudOperation::continueOnMainThread(Continuation work) {
    if (!work) return;
    if (isPending())
        m_state->continuations.push_back(std::move(work));
    else
        post(std::move(work));
}

void CloudOperation::finish(State state, CloudDependencyStatus status) {
    if (!isPending()) {
        Log::error("[cloud] an operation was finished twice; the second finish is ignored");
        return;
    }
    m_state->state = state;
    m_state->dependencyStatus = status;
    std::vector<Continuation> waiting = std::move(m_state->continuations);
    m_state->continuations.clear();
    for (Continuation& work : waiting) post(std::move(work));
}

void CloudOperation::finishAfter(double seconds, State state, std::function<void()> before,
                                 CloudDependencyStatus status) {
    double dueAt = m_state->engine->time().realTime() + seconds;
    m_state->engine->queueBeforeFrame(
        [op = *this, dueAt, state, before = std::move(before), status] { poll(op, dueAt, state, before, status); });
}

// Checked at the start of each frame until due; the engine runs no frame after it is gone, and
// the shared state keeps the operation alive for as long as a frame may still look at it.
void CloudOperation::poll(CloudOperation op, double dueAt, State state, std::function<void()> before,
                          CloudDependencyStatus status) {
    Engine& engine = *op.m_state->engine;
    // The microsecond of slack absorbs the rounding of real time summed from frame steps.
    if (engine.time().realTime() + 1e-6 < dueAt) {
        engine.queueBeforeFrame([op, dueAt, state, before, status] { poll(op, dueAt, state, before, status); });
        return;
    }
    if (before) before();
    op.finish(state, status);
}

} // namespace plat
