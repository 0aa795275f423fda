/*
 * Finds objects by relative path and runs the deferred reference lookups.
 */
#include "platform/runtime/FieldContext.h"

#include "platform/base/Log.h"

namespace plat {

SceneObject* FieldContext::objectAt(const std::string& relativePath) const {
    auto it = m_objects.find(relativePath);
    return it == m_objects.end() ? nullptr : it->second;
}

void FieldContext::resolveDeferred() {
    std::vector<std::function<void()>> work;
    // Swapped out first, so a callback that defers more work cannot disturb this walk; its work
    // waits for another call.
    work.swap(m_deferred);
    for (auto& w : work) w();
}

void FieldContext::error(const std::string& message) const { Log::error(m_source + ": " + message); }

} // namespace plat
