/*
 * Ties a store batch to a scope, so early returns end it too.
 */
#include "platform/store/StoreBatch.h"

#include "platform/store/KeyValueStore.h"

namespace plat {

StoreBatch::StoreBatch(KeyValueStore& store) : m_store(store) { m_store.beginBatch(); }

StoreBatch::~StoreBatch() { m_store.endBatch(); }

} // namespace plat
