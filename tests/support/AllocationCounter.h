#pragma once

namespace pipette::test {

// Counts the heap allocations (global operator new) this thread makes while one of these lives.
// The binary that links AllocationCounter.cpp has operator new replaced for all its code, so
// only the binaries that count (the steady-frame tests, the benchmarks) link it. Other threads
// (the GL driver's, the audio device's) are not counted: their allocations are not ours.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long long allocations() const;
    void reset();

private:
    long long m_start = 0;
    bool m_outer = false;
};

} // namespace pipette::test
