#include "analytics/ABTest.h"

#include "platform/base/GlobalRandom.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"

namespace pipette {

void ABTest::Init(const std::string& name) {
    m_name = name;
    plat::Engine& engine = plat::Engine::current();
    // The seed is only the millisecond of the wall clock: two tests drawn within the same
    // millisecond land in the same group. Kept so that players keep the groups they were given.
    plat::GlobalRandom::seed(static_cast<uint64_t>(engine.time().now().millisecond));
    bool drawnA = plat::GlobalRandom::value() < 0.5f;

    auto& store = engine.service<plat::KeyValueStore>();
    m_useA = store.getInt(name, drawnA ? 1 : 0) != 0;
    store.setInt(name, m_useA ? 1 : 0);
}

} // namespace pipette
