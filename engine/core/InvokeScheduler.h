#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
struct ObjectHandle;

// Delayed calls by registered method name (Invoke, InvokeRepeating) in scaled time.
// A call fires on the first frame at or past its time, survives disabling and
// deactivation of its owner and dies with it.
class InvokeScheduler {
public:
    // Schedules `methodName` on `owner` in `delaySeconds` (<= 0: the next pass), repeating
    // every `rateSeconds` when that is > 0. An unregistered name logs an error.
    void Invoke(Component& owner, std::string_view methodName, double delaySeconds, double rateSeconds);
    // Cancels the owner's calls of `methodName`, or all of them with `all`.
    void CancelInvoke(Component& owner, std::string_view methodName, bool all);
    bool IsInvoking(const Component& owner, std::string_view methodName, bool any) const;

    // Runs every call due at `now` (scaled seconds, with the due margin). Calls scheduled
    // during this pass wait for the next one, even when already due.
    void RunDue(double now);
    void Clear();
    size_t pendingCount() const { return _invokes.size(); }

private:
    struct Entry {
        double due;
        uint64_t sequence;
        double rate;  // <= 0: once
        Component* owner;
        std::shared_ptr<ObjectHandle> handle;
        std::string name;
        bool cancelled = false;
    };
    static bool Later(const Entry& a, const Entry& b);
    void Push(Entry e);

    std::vector<Entry> _invokes;  // min-heap on (due, sequence)
    // Calls scheduled during this frame's pass that are already due: they wait for the
    // next frame, but stay visible to CancelInvoke and IsInvoking meanwhile.
    std::vector<Entry> _held;
    uint64_t _nextSequence = 1;
};

}  // namespace engine
