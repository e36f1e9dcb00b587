#pragma once

#include <map>
#include <vector>

namespace engine {

class Component;

// The per-frame hook lists of one world: who gets Update, LateUpdate and FixedUpdate,
// bucketed by wake order, and who still waits for Start. A component joins when it
// wakes and leaves when it is destroyed; a component that does not override a hook
// drops out of that list after its first call.
class HookLists {
public:
    void Register(Component& c);
    void Unregister(Component& c);

    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Start for every pending component that is enabled and active; the others wait.
    void RunStarts();

private:
    enum class Hook { Update, LateUpdate, FixedUpdate };
    struct List {
        std::map<int, std::vector<Component*>> buckets;
        bool dirty = false;
    };

    void Run(List& list, Hook hook);
    List& ListFor(Hook hook);
    static void Compact(List& list, Hook hook);
    static int& SlotFor(Component& c, Hook hook);
    static bool Skips(const Component& c, Hook hook);

    List _update, _lateUpdate, _fixedUpdate;
    std::vector<Component*> _pendingStart;
};

}  // namespace engine
