#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/sdk/CloudServicesTypes.h"

namespace plat {

class Engine;

// A pending operation of the simulated cloud services (the dependency check, a remote-config
// fetch). The service finishes it later, as though from its own thread; continuations never run
// inside the call that adds them or inside finish(): each is posted to the engine's main-thread
// queue and so runs at the end of a frame.
//
//   frame n    the operation is due (checked as the frame begins): finished, continuations posted
//   frame n    end of the frame: the queue runs the continuations, in the order they were added
//   later      a continuation added after the finish is posted at once and runs at that frame's end
//
// Copies share one state, so the caller's handle sees the finish.
class CloudOperation {
public:
    enum class State { Pending, Completed, Faulted, Canceled };
    using Continuation = std::function<void(const CloudOperation&)>;

    explicit CloudOperation(Engine& engine);

    State state() const { return m_state->state; }
    bool isPending() const { return state() == State::Pending; }
    bool isCompleted() const { return state() == State::Completed; }
    bool isFaulted() const { return state() == State::Faulted; }
    bool isCanceled() const { return state() == State::Canceled; }
    // The dependency check's answer; UnavailableOther until it finished.
    CloudDependencyStatus dependencyStatus() const { return m_state->dependencyStatus; }

    void continueOnMainThread(Continuation work);

    // Service side. A second finish is a bug of the service and is ignored with an error line.
    void finish(State state, CloudDependencyStatus status = CloudDependencyStatus::UnavailableOther);
    // Finishes at the first frame whose real time is `seconds` past now (checked as it begins);
    // `before` runs just before, to settle what the operation's outcome leaves behind.
    void finishAfter(double seconds, State state, std::function<void()> before = nullptr,
                     CloudDependencyStatus status = CloudDependencyStatus::UnavailableOther);

private:
    struct Shared {
        Engine* engine;
        State state = State::Pending;
        CloudDependencyStatus dependencyStatus = CloudDependencyStatus::UnavailableOther;
        std::vector<Continuation> continuations;
    };
    void post(Continuation work) const;
    static void poll(CloudOperation op, double dueAt, State state, std::function<void()> before,
                     CloudDependencyStatus status);

    std::shared_ptr<Shared> m_state;
};

} // namespace plat
