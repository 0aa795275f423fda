#pragma once
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Component;
class Engine;
struct LifeToken;

// Calls of a component's method by name after a delay in game time.
class DelayedCalls {
public:
    explicit DelayedCalls(Engine& engine) : m_engine(engine) {}
    void schedule(Component& target, const std::string& method, float delaySeconds);
    void cancel(const Component& target, const std::string& method);
    void cancelAll(const Component& target);
    bool isScheduled(const Component& target, const std::string& method) const;
    void runPhase();

private:
    struct Call {
        Component* target;
        std::weak_ptr<LifeToken> token;
        std::string method;
        double due;
        bool cancelled;
    };
    Engine& m_engine;
    std::vector<Call> m_calls;
};

} // namespace plat
