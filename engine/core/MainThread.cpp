/*
 * Collects work under a mutex and runs it in posting order on the thread that calls Drain.
 */
#include "engine/core/MainThread.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        // The lock ends before the work runs, so work may post again without deadlock.
        batch.swap(_queue);
    }
    for (auto& work : batch) work();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

}  // namespace engine
