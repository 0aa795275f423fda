#pragma once

namespace plat {

class KeyValueStore;

// Holds the store's changes made while it lives in one transaction, committed when the last
// batch open on the store ends. Start-up writes back every persisted value it reads; as separate
// transactions that would be one disk sync per value. A process killed inside a batch loses the
// batch's changes together, never half of them.
class StoreBatch {
public:
    explicit StoreBatch(KeyValueStore& store);
    ~StoreBatch();
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    KeyValueStore& m_store;
};

} // namespace plat
