/*
 * Drives coroutines from their first run to their destruction. Start() lists a routine and runs it
 * to its first wait, and Resume() later continues those whose wait Ready() finds over. Both go
 * through ResumeOne(), which notes the running id on a stack. Stopping only marks an entry;
 * DisposeStopped() destroys the frame once it is off that stack, and erases entries only while no
 * Resume() pass is walking the list.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
    DestroyAll();
}

void RoutineRunner::DestroyAll() {
    // The handle is cleared before the frame is destroyed, so code run by the frame's locals
    // cannot reach it through the entry.
    for (auto& r : _routines)
        if (r.root) std::exchange(r.root, {}).destroy();
    _routines.clear();
}

Coroutine RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine) return {};
    GameObject& object = *owner._gameObject;
    if (!object._activeInHierarchy || object._destroying) {
        Log::Error(Str("Coroutine couldn't be started because the the game object '", object.name,
                       "' is inactive!"));
        return {};
    }
    Routine::Handle root = routine.Release();
    const uint64_t id = _nextId++;
    // Listed before its first run, so that a Stop() or StopAll() made by the routine itself finds
    // the entry.
    _routines.push_back({id, &owner, owner.Handle(), root});
    ++owner._routineCount;
    ResumeOne(id, root, root);
    return {id};
}

void RoutineRunner::ResumeOne(uint64_t id, Routine::Handle root, Routine::Handle inner) {
    _runningStack.push_back(id);
    inner.resume();
    _runningStack.pop_back();
    // The root frame can still be read here: its id was on the stack during the resume, which kept
    // DisposeStopped() from destroying it.
    if (root.promise().done) {
        for (auto& e : _routines) {
            if (e.id != id) continue;
            // Stop() and StopAll() have already lowered the count of an entry they marked, so
            // lowering it again would count it twice. The owner pointer is followed only while its
            // handle is alive.
            if (!e.stopped) {
                e.stopped = true;
                if (e.handle->alive) --e.owner->_routineCount;
            }
            break;
        }
    }
    DisposeStopped();
}

void RoutineRunner::Stop(Component& owner, Coroutine coroutine) {
    for (auto& e : _routines) {
        if (e.id == coroutine.id && e.owner == &owner && !e.stopped) {
            e.stopped = true;
            --owner._routineCount;
        }
    }
    DisposeStopped();
}

void RoutineRunner::StopAll(Component& owner) {
    if (owner._routineCount == 0) return;
    for (auto& e : _routines) {
        if (e.owner == &owner && !e.stopped) {
            e.stopped = true;
            --owner._routineCount;
        }
    }
    DisposeStopped();
}

void RoutineRunner::DisposeStopped() {
    // Frames go as soon as they are not running, so that their locals die before their
    // owner does; a running frame goes once it suspends.
    for (auto& e : _routines) {
        if (!e.root || !(e.stopped || !e.handle->alive)) continue;
        if (std::find(_runningStack.begin(), _runningStack.end(), e.id) != _runningStack.end()) continue;
        Routine::Handle h = std::exchange(e.root, {});
        e.stopped = true;
        h.destroy();
    }
    if (!_iterating) std::erase_if(_routines, [](const Entry& e) { return !e.root; });
}

bool RoutineRunner::Ready(const RoutineWait& wait, bool endOfFrame) const {
    const TimeState& t = *TimeState::Current();
    const bool laterFrame = t.frameCount > wait.suspendedFrame;
    switch (wait.kind) {
        case RoutineWait::Kind::EndOfFrame:
            // A wait begun during frame 5's updates ends in frame 5's end-of-frame pass; one begun
            // inside that pass must wait for frame 6, or a loop of such waits would resume more
            // than once a frame.
            return endOfFrame && (laterFrame || !wait.suspendedAtEndOfFrame);
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return !endOfFrame && laterFrame;
        case RoutineWait::Kind::ScaledSeconds:
            return !endOfFrame && laterFrame && t.time + kDueMarginSeconds >= wait.until;
        case RoutineWait::Kind::RealSeconds:
            return !endOfFrame && laterFrame && t.realtimeSinceStartup + kDueMarginSeconds >= wait.until;
        case RoutineWait::Kind::Until:
            // The predicate comes last, so it is not called in the end-of-frame pass or in the
            // frame that suspended.
            return !endOfFrame && laterFrame && wait.predicate && wait.predicate();
    }
    return false;
}

void RoutineRunner::Resume(bool endOfFrame) {
    _inEndOfFrame = endOfFrame;
    const bool outer = _iterating;
    _iterating = true;
    // Routines started during the pass lie beyond this count and are not visited. They may also
    // reallocate the vector, hence the indexing and the copies of id and root.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count && i < _routines.size(); ++i) {
        if (_routines[i].stopped || !_routines[i].root || !_routines[i].handle->alive) continue;
        const uint64_t id = _routines[i].id;
        Routine::Handle root = _routines[i].root;
        // Only the innermost awaited child holds the current wait. When it ends, its final awaiter
        // passes control straight to its parent.
        Routine::Handle inner = root;
        while (inner.promise().child) inner = inner.promise().child;
        if (!Ready(inner.promise().wait, endOfFrame)) continue;
        ResumeOne(id, root, inner);
    }
    _iterating = outer;
    _inEndOfFrame = false;
    DisposeStopped();
}

}  // namespace engine
