/*
 * Replaces the global operator new and delete with versions built on malloc, aligned_alloc and
 * free that add to a per-thread total while that thread's counting flag is on. An
 * AllocationCounter raises the flag, remembers the total at its start and reports the difference,
 * so the total itself is never set back.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Plain thread-locals: no constructor runs, so operator new may read them before main().
thread_local bool t_counting = false;
thread_local long long t_allocations = 0;

void* allocate(std::size_t size) {
    if (t_counting) ++t_allocations;
    // A request for zero bytes still has to yield a non-null pointer, and malloc(0) may return
    // null, which the next line would take for exhaustion.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    return p;
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    if (t_counting) ++t_allocations;
    // Rounding up: 100 bytes at alignment 64 gives (100 + 63) / 64 * 64 = 128.
    std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The nothrow forms share the counting path and turn its bad_alloc into null.
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace pipette::test {

// The flag is read into m_outer before the body sets it, so a counter made inside another one's
// lifetime knows it is not the outermost.
AllocationCounter::AllocationCounter() : m_start(t_allocations), m_outer(!t_counting) {
    t_counting = true;
}

// An inner counter leaves the flag on, and the outer one goes on counting after it is gone.
AllocationCounter::~AllocationCounter() {
    if (m_outer) t_counting = false;
}

long long AllocationCounter::allocations() const {
    return t_allocations - m_start;
}

void AllocationCounter::reset() {
    m_start = t_allocations;
}

} // namespace pipette::test
