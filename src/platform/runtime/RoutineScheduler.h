#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Routine.h"

namespace plat {

class Engine;
class Component;
class SceneObject;

// Owns every started routine and resumes them in the frame's routine phase (and, for
// EndOfFrame waits, after rendering).
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : m_engine(engine) {}
    ~RoutineScheduler();

    RoutineHandle start(Component& owner, Routine routine, const std::string& name);
    void stop(const std::shared_ptr<RoutineState>& state);
    void stopByName(const Component& owner, const std::string& name);
    void stopAll(const Component& owner);
    // Stops the routines of components whose object is no longer active in the hierarchy.
    void stopInactive();
    int runningCount() const;
    // Routine steps resumed since the scheduler was made: a frame that resumed any was not idle.
    uint64_t steps() const { return m_steps; }

    void runFramePhase();
    void runEndOfFramePhase();

    // The routine being resumed right now (nested routines inherit its owner).
    RoutineState* current() const { return m_current; }

private:
    void resume(const std::shared_ptr<RoutineState>& state);
    void resumeWaiter(const RoutineState& child);
    bool ready(RoutineState& s) const;
    void finish(RoutineState& s);
    void compact();

    Engine& m_engine;
    std::vector<std::shared_ptr<RoutineState>> m_routines;
    RoutineState* m_current = nullptr;
    uint64_t m_nextId = 1;
    uint64_t m_steps = 0;
};

} // namespace plat
