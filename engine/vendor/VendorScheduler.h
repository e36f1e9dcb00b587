#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// Delivers the vendor clients' readiness reports and callbacks: always on a later frame
// than the call that asked, after a delay of unscaled time (so an ad keeps running while
// the game's time scale is 0), in the frame's delayed-call step (through the world's
// main-thread queue). Work whose owner has expired is dropped.
class VendorScheduler : public WorldService {
public:
    using TaskId = uint64_t;
    // Tolerance on due times, so that sums of frame lengths reach round delays.
    static constexpr double kDueEpsilonSeconds = 1e-6;

    explicit VendorScheduler(World& world);
    ~VendorScheduler() override;

    // The current world's scheduler; null when no engine runs (the caller drops its work).
    static VendorScheduler* ForCurrentWorld();

    // Runs `work` once, on a frame after this one, when `delaySeconds` of unscaled time have passed.
    TaskId After(double delaySeconds, std::weak_ptr<const void> owner, std::function<void()> work);
    // Runs `work` every `intervalSeconds` of unscaled time (at most once per frame) until cancelled.
    TaskId Every(double intervalSeconds, std::weak_ptr<const void> owner, std::function<void()> work);
    // Forgets a task; work already handed to this frame's queue still checks it and does not run.
    void Cancel(TaskId id);
    bool IsPending(TaskId id) const;
    size_t pendingCount() const { return _tasks.size(); }

private:
    struct Task {
        TaskId id;
        double due;
        double intervalSeconds;  // <= 0: once
        int64_t scheduledFrame;
        std::weak_ptr<const void> owner;
        std::shared_ptr<std::function<void()>> work;
        std::shared_ptr<bool> cancelled;
    };

    TaskId Add(double delaySeconds, double intervalSeconds, std::weak_ptr<const void> owner,
               std::function<void()> work);
    void Tick();

    World& _world;
    SystemHandle _system;
    std::vector<Task> _tasks;
    TaskId _nextId = 1;
};

}  // namespace engine
