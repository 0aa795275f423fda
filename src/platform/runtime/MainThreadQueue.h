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

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_work;
};

} // namespace plat
