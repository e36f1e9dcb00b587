/*
 * Keeps a list of timed tasks and hands the due ones to the world's main-thread queue, where their
 * work runs. After and Every both go through Add, which stamps a task with its due time and the
 * current frame. Tick, run in the input phase, drops tasks whose owner is gone, then sorts and
 * posts the due ones. A one-shot task leaves the list at that point, while a repeating one stays
 * with a new due time.
 */
#include "engine/vendor/VendorScheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {

VendorScheduler::VendorScheduler(World& world) : _world(world) {
    _system = world.AddSystem(Phase::Input, SystemOrder::VendorCallbacks, [this] { Tick(); });
}

VendorScheduler::~VendorScheduler() {
    for (auto& t : _tasks) *t.cancelled = true;
}

VendorScheduler* VendorScheduler::ForCurrentWorld() {
    World* world = World::Current();
    // Add reads the clock, so a world without a time state counts as no running engine.
    if (!world || !TimeState::Current()) return nullptr;
    return &world->Service<VendorScheduler>();
}

VendorScheduler::TaskId VendorScheduler::After(double delaySeconds, std::weak_ptr<const void> owner,
                                               std::function<void()> work) {
    return Add(delaySeconds, 0, std::move(owner), std::move(work));
}

VendorScheduler::TaskId VendorScheduler::Every(double intervalSeconds, std::weak_ptr<const void> owner,
                                               std::function<void()> work) {
    // A zero or broken interval would fire every frame; that is the fastest it can go.
    if (!(intervalSeconds > 0)) intervalSeconds = 1e-9;
    // The interval is also the first delay: a 5 second task first runs 5 seconds from now.
    return Add(intervalSeconds, intervalSeconds, std::move(owner), std::move(work));
}

VendorScheduler::TaskId VendorScheduler::Add(double delaySeconds, double intervalSeconds,
                                             std::weak_ptr<const void> owner, std::function<void()> work) {
    // NaN, infinite and negative delays become 0, which still means a later frame, because Tick
    // passes over tasks stamped with the current one.
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
    const TaskId id = _nextId++;
    _tasks.push_back({id, Time::unscaledTimeAsDouble() + delaySeconds, intervalSeconds, Time::frameCount(),
                      std::move(owner), std::make_shared<std::function<void()>>(std::move(work)),
                      std::make_shared<bool>(false)});
    return id;
}

void VendorScheduler::Cancel(TaskId id) {
    for (auto& t : _tasks)
        if (t.id == id) *t.cancelled = true;
    std::erase_if(_tasks, [id](const Task& t) { return t.id == id; });
}

bool VendorScheduler::IsPending(TaskId id) const {
    return std::any_of(_tasks.begin(), _tasks.end(), [id](const Task& t) { return t.id == id; });
}

void VendorScheduler::Tick() {
    const double now = Time::unscaledTimeAsDouble();
    const int64_t frame = Time::frameCount();
    struct Due {
        double due;
        TaskId id;
        std::weak_ptr<const void> owner;
        std::shared_ptr<std::function<void()>> work;
        std::shared_ptr<bool> cancelled;
    };
    std::vector<Due> due;
    for (auto it = _tasks.begin(); it != _tasks.end();) {
        if (it->owner.expired()) {
            it = _tasks.erase(it);
            continue;
        }
        if (it->scheduledFrame >= frame || it->due > now + kDueEpsilonSeconds) {
            ++it;
            continue;
        }
        due.push_back({it->due, it->id, it->owner, it->work, it->cancelled});
        if (it->intervalSeconds > 0) {
            // Counting from the old due time keeps late frames from adding drift: a 1 second task
            // due at 5.0 and ticked at 5.02 is next due at 6.0. Ticked at 8.3, it finds 6.0
            // already past and moves to 9.3.
            it->due += it->intervalSeconds;
            // After a long frame, resume the rhythm from now instead of firing a burst.
            if (it->due <= now + kDueEpsilonSeconds) it->due = now + it->intervalSeconds;
            it->scheduledFrame = frame;
            ++it;
        } else {
            it = _tasks.erase(it);
        }
    }
    // Ids grow with each Add, so tasks due at the same time run in the order they were added.
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.id < b.id; });
    for (auto& d : due) {
        // Work is posted, not called here, and the closure's copy of d keeps it alive after its
        // task is erased. The owner is checked again because earlier work in the queue may have
        // released it.
        _world.mainThread()->Post([d] {
            if (*d.cancelled || d.owner.expired()) return;
            (*d.work)();
        });
    }
}

}  // namespace engine
