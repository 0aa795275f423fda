#include "core/play/GameManager.h"

#include <limits>
#include <string>

#include "platform/base/Log.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/RatePrompt.h"
#include "platform/store/KeyValueStore.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(GameManager)

void GameManager::describe(plat::ClassBuilder<GameManager>& c) { c.field("RatePrompt", &GameManager::RatePrompt); }

void GameManager::onStart() {
    plat::KeyValueStore& store = engine().service<plat::KeyValueStore>();
    const int stored = store.getInt(OpenCounterKey, 0);
    // The game never gets there by counting, but a store written elsewhere may hold the top int:
    // the count stays at the top instead of overflowing.
    const bool atTop = stored == std::numeric_limits<int>::max();
    if (atTop) {
        std::string message = OpenCounterKey; // built in steps: gcc 12 misreads a literal's sum (array-bounds)
        message += " is at the top of its range and stays there";
        plat::Log::warning(message);
    }
    const int count = atTop ? stored : stored + 1;
    store.setInt(OpenCounterKey, count);
    if (RatePrompt) RatePrompt->Init(count);
}

} // namespace pipette
