#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// A queue of continuations posted from any thread and run on the main thread during
// the frame's delayed-call step. Hold it by shared_ptr from worker code so that a
// post after the engine is gone is dropped rather than crashing.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted so far (work posted while running waits for the next drain).
    void Drain();
    size_t Pending() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
};

}  // namespace engine
