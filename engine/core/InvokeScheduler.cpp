/*
 * Keeps delayed calls in a heap ordered by due time and fires them by looking up the method name
 * on the owner's type. RunDue pops what is due, queues the next round of a repeating call before
 * making the current one, and parks entries created during the pass until it ends. Entries carry
 * the owner's handle, which is checked before the owner pointer is dereferenced.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest there. Equal times fall back to scheduling order.
bool InvokeScheduler::Later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

void InvokeScheduler::Push(Entry e) {
    _invokes.push_back(std::move(e));
    std::push_heap(_invokes.begin(), _invokes.end(), Later);
}

void InvokeScheduler::Invoke(Component& owner, std::string_view methodName, double delaySeconds,
                             double rateSeconds) {
    const CallableDesc* callable = owner.type().FindCallable(methodName);
    if (!callable) {
        Log::Error(
            Str("Trying to Invoke method: ", owner.type().name, ".", methodName, " couldn't be called."));
        return;
    }
    // The negated test also turns NaN into 0; a NaN due time would break the heap order.
    if (!(delaySeconds > 0)) delaySeconds = 0;
    Push({TimeState::Current()->time + delaySeconds, _nextSequence++, rateSeconds, &owner, owner.Handle(),
          callable->name});
}

void InvokeScheduler::CancelInvoke(Component& owner, std::string_view methodName, bool all) {
    bool any = false;
    for (auto& e : _held)
        if (e.owner == &owner && e.handle->alive && (all || e.name == methodName)) e.cancelled = true;
    for (auto& e : _invokes) {
        // The alive test passes over entries of a dead owner whose address has been reused.
        if (e.owner == &owner && e.handle->alive && (all || e.name == methodName)) {
            e.cancelled = true;
            any = true;
        }
    }
    if (!any) return;
    std::erase_if(_invokes, [](const Entry& e) { return e.cancelled; });
    // Erasing from the middle breaks the heap order, so it is rebuilt.
    std::make_heap(_invokes.begin(), _invokes.end(), Later);
}

bool InvokeScheduler::IsInvoking(const Component& owner, std::string_view methodName, bool any) const {
    for (const auto* list : {&_invokes, &_held})
        for (const auto& e : *list)
            if (e.owner == &owner && !e.cancelled && e.handle->alive && (any || e.name == methodName))
                return true;
    return false;
}

void InvokeScheduler::RunDue(double now) {
    const uint64_t firstNew = _nextSequence;  // calls scheduled from here on wait for a later pass
    while (!_invokes.empty() && _invokes.front().due <= now) {
        std::pop_heap(_invokes.begin(), _invokes.end(), Later);
        Entry e = std::move(_invokes.back());
        _invokes.pop_back();
        if (e.cancelled || !e.handle->alive) continue;
        // Without parking, a method that invokes itself with no delay would keep this loop running
        // forever. A repeat also fires once per pass: due 7, rate 1, now 10 queues 8, which waits.
        if (e.sequence >= firstNew) {
            _held.push_back(std::move(e));
            continue;
        }
        const CallableDesc* callable = e.owner->type().FindCallable(e.name);
        if (e.rate > 0) {
            // Queued before the call, so that the method can cancel its own repetition.
            Entry next = e;
            next.due += e.rate;
            next.sequence = _nextSequence++;
            Push(std::move(next));
        }
        if (callable) callable->call(*e.owner);
    }
    for (auto& e : _held)
        if (!e.cancelled) Push(std::move(e));
    _held.clear();
}

void InvokeScheduler::Clear() {
    _invokes.clear();
    _held.clear();
}

}  // namespace engine
