#pragma once
#include <atomic>
#include <cstdint>

namespace plat {

// Revision numbers drawn from one counter for every mesh and material, so that two different
// states never share a number, even when a new object takes the address of a destroyed one:
// whatever keeps a picture of earlier frames compares (address, revision) pairs and trusts them.
inline uint64_t nextRevision() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

} // namespace plat
