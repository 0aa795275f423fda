#include "core/play/GameManager.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/RatePrompt.h"
#include "platform/store/KeyValueStore.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(GameManager)

void GameManager::describe(plat::ClassBuilder<GameManager>& c) { c.field("RatePrompt", &GameManager::RatePrompt); }

void GameManager::onStart() {
    plat::KeyValueStore& store = engine().service<plat::KeyValueStore>();
    const int count = store.getInt(OpenCounterKey, 0) + 1;
    store.setInt(OpenCounterKey, count);
    if (RatePrompt) RatePrompt->Init(count);
}

} // namespace pipette
