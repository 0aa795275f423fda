#include "platform/runtime/DelayedCalls.h"

#include <algorithm>

#include "platform/runtime/Component.h"
#include "platform/runtime/Engine.h"

namespace plat {

void DelayedCalls::schedule(Component& target, const std::string& method, float delaySeconds) {
    m_calls.push_back({&target, target.token(), method, m_engine.time().time() + std::max(0.0f, delaySeconds), false});
}

void DelayedCalls::cancel(const Component& target, const std::string& method) {
    for (Call& c : m_calls)
        if (c.target == &target && c.method == method) c.cancelled = true;
}

void DelayedCalls::cancelAll(const Component& target) {
    for (Call& c : m_calls)
        if (c.target == &target) c.cancelled = true;
}

bool DelayedCalls::isScheduled(const Component& target, const std::string& method) const {
    for (const Call& c : m_calls)
        if (!c.cancelled && c.target == &target && c.method == method && !c.token.expired() && c.token.lock()->alive)
            return true;
    return false;
}

void DelayedCalls::runPhase() {
    double now = m_engine.time().time();
    // Calls scheduled by a call that runs now wait for a later frame: walk a fixed count.
    size_t n = m_calls.size();
    for (size_t i = 0; i < n; ++i) {
        Call c = m_calls[i];
        if (c.cancelled || c.due > now + GameTime::kTimeTolerance) continue;
        m_calls[i].cancelled = true;
        auto token = c.token.lock();
        if (!token || !token->alive) continue;
        // An inactive owner skips the call, as a deactivated object does not run behaviour.
        if (!c.target->object().activeInHierarchy()) continue;
        c.target->callMethod(c.method);
    }
    m_calls.erase(std::remove_if(m_calls.begin(), m_calls.end(),
                                 [](const Call& c) { return c.cancelled || c.token.expired(); }),
                  m_calls.end());
}

} // namespace plat
