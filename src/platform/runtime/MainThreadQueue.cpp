/*
 * Passes work between threads: post appends under the mutex, and drain takes the whole list and
 * runs it in posting order.
 */
#include "platform/runtime/MainThreadQueue.h"

namespace plat {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_work.push_back(std::move(work));
}

int MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        // Released before the work runs, so a callback can post without deadlocking.
        std::lock_guard<std::mutex> lock(m_mutex);
        batch.swap(m_work);
    }
    for (auto& w : batch) w();
    m_ran += batch.size();
    return static_cast<int>(batch.size());
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_work.size();
}

} // namespace plat
