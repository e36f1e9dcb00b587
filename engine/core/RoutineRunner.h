#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// The routines of one world: started on a component, resumed once per frame when
// their wait is over (end-of-frame waits in their own pass), stopped with their owner.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs `routine` up to its first wait; refused (error line) on an inactive object.
    Coroutine Start(Component& owner, Routine routine);
    void Stop(Component& owner, Coroutine coroutine);
    void StopAll(Component& owner);

    // Resumes every routine whose wait is over: the frame pass, or the end-of-frame pass.
    void Resume(bool endOfFrame);
    // Destroys every routine frame now (teardown).
    void DestroyAll();

    bool inEndOfFrame() const { return _inEndOfFrame; }
    size_t pendingCount() const { return _routines.size(); }

private:
    struct Entry {
        uint64_t id;
        Component* owner;
        std::shared_ptr<ObjectHandle> handle;
        Routine::Handle root;
        bool stopped = false;
    };
    bool Ready(const RoutineWait& wait, bool endOfFrame) const;
    void ResumeOne(uint64_t id, Routine::Handle root, Routine::Handle inner);
    void DisposeStopped();

    std::vector<Entry> _routines;
    uint64_t _nextId = 1;
    std::vector<uint64_t> _runningStack;
    bool _iterating = false;
    bool _inEndOfFrame = false;
};

}  // namespace engine
