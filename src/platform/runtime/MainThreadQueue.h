#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace plat {

// Outside events (simulated SDK callbacks, timers of other threads) are posted here from any
// thread and run on the main thread, once per frame, at the very end of the frame.
class MainThreadQueue {
public:
    void post(std::function<void()> work);
    // Runs what was posted before the call; work posted while draining waits for the next frame.
    int drain();
    size_t pending() const;
    // How many pieces of work have run since the queue was made: a frame that ran any had an
    // outside event in it.
    size_t ran() const { return m_ran; }

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_work;
    size_t m_ran = 0; // main thread only
};

} // namespace plat
