/*
 * Asks the current engine for its store on each call instead of caching it.
 */
#include "framework/attributes/AttrValue.h"
#include "platform/runtime/Engine.h"
#include "platform/store/KeyValueStore.h"

namespace pipette {

plat::KeyValueStore& AttrStore() { return plat::Engine::current().service<plat::KeyValueStore>(); }

} // namespace pipette
