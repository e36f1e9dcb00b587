/*
 * Calls Start and the per-frame hooks on components through lists of raw pointers. Register
 * appends a component to one bucket per hook and stores the index in the component, so Unregister
 * reaches the entry without a search and leaves a null there. Run steps over nulls and compacts a
 * list at its end if it was marked dirty. Start has its own queue: RunStarts takes the whole
 * batch, sorts it and puts back what cannot start yet. Run passes over a component until RunStarts
 * has marked it started.
 */
#include "engine/core/HookLists.h"

#include <algorithm>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

HookLists::List& HookLists::ListFor(Hook hook) {
    switch (hook) {
        case Hook::Update:
            return _update;
        case Hook::LateUpdate:
            return _lateUpdate;
        case Hook::FixedUpdate:
            return _fixedUpdate;
    }
    return _update;
}

int& HookLists::SlotFor(Component& c, Hook hook) {
    switch (hook) {
        case Hook::Update:
            return c._updateSlot;
        case Hook::LateUpdate:
            return c._lateSlot;
        case Hook::FixedUpdate:
            return c._fixedSlot;
    }
    return c._updateSlot;
}

bool HookLists::Skips(const Component& c, Hook hook) {
    return hook == Hook::Update ? c._noUpdate : hook == Hook::LateUpdate ? c._noLateUpdate : c._noFixedUpdate;
}

void HookLists::Register(Component& c) {
    // Run tests this copy and nothing else here refreshes it, so code that changes the object's
    // active state must write it too.
    c._objectActive = c._gameObject->_activeInHierarchy;
    for (Hook hook : {Hook::Update, Hook::LateUpdate, Hook::FixedUpdate}) {
        if (Skips(c, hook)) continue;
        // The map iterates in ascending key order, so a lower wakeOrder runs first. Adding a
        // bucket does not move the others, which lets a hook register components while Run is
        // iterating.
        auto& bucket = ListFor(hook).buckets[c._type->wakeOrder];
        SlotFor(c, hook) = static_cast<int>(bucket.size());
        bucket.push_back(&c);
    }
    c._startSlot = static_cast<int>(_pendingStart.size());
    _pendingStart.push_back(&c);
}

void HookLists::Unregister(Component& c) {
    for (Hook hook : {Hook::Update, Hook::LateUpdate, Hook::FixedUpdate}) {
        int& slot = SlotFor(c, hook);
        if (slot < 0) continue;
        List& list = ListFor(hook);
        auto it = list.buckets.find(c._type->wakeOrder);
        // The pointer comparison keeps an out-of-date slot number from clearing another
        // component's entry.
        if (it != list.buckets.end() && slot < static_cast<int>(it->second.size()) &&
            it->second[slot] == &c) {
            // Erasing here would shift the later entries: a Run in progress would miss one, and
            // the stored slots behind it would be wrong.
            it->second[slot] = nullptr;
            list.dirty = true;
        }
        slot = -1;
    }
    if (c._startSlot >= 0 && c._startSlot < static_cast<int>(_pendingStart.size()) &&
        _pendingStart[c._startSlot] == &c) {
        _pendingStart[c._startSlot] = nullptr;
    }
    c._startSlot = -1;
}

// Closes the gaps in place and keeps the order: [A, null, B] becomes [A, B] and B's slot goes from
// 2 to 1. The write index never passes the read position, so no unread entry is overwritten.
void HookLists::Compact(List& list, Hook hook) {
    for (auto& [order, bucket] : list.buckets) {
        size_t out = 0;
        for (Component* c : bucket) {
            if (!c) continue;
            SlotFor(*c, hook) = static_cast<int>(out);
            bucket[out++] = c;
        }
        bucket.resize(out);
    }
    list.dirty = false;
}

void HookLists::Run(List& list, Hook hook) {
    // With many components each check would wait on memory in turn; asking for the component
    // some steps ahead (both lines its flags and virtual table pointer may straddle) overlaps
    // those waits. The object's active flag is mirrored on the component, so the object
    // itself is not visited.
    constexpr size_t kAhead = 16;
    for (auto& [order, bucket] : list.buckets) {
        // Size and element are read afresh at each step, because a hook may append to this bucket
        // and move its storage.
        for (size_t i = 0; i < bucket.size(); ++i) {
            if (i + kAhead < bucket.size()) {
                const char* ahead = reinterpret_cast<const char*>(bucket[i + kAhead]);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
            Component* c = bucket[i];
            if (!c || !c->_started || !c->_enabled || !c->_objectActive) continue;
            switch (hook) {
                case Hook::Update:
                    c->Update();
                    break;
                case Hook::LateUpdate:
                    c->LateUpdate();
                    break;
                case Hook::FixedUpdate:
                    c->FixedUpdate();
                    break;
            }
            // This has to come before c is dereferenced again: Unregister has nulled the entry,
            // and c may point to freed memory.
            if (bucket[i] != c) continue;  // destroyed by its own hook
            // Tested after the call, so a flag raised during the hook removes the component at
            // once.
            if (Skips(*c, hook)) {
                bucket[i] = nullptr;
                SlotFor(*c, hook) = -1;
                list.dirty = true;
            }
        }
    }
    // Compaction waits for the end because it moves entries that the loop above addresses by
    // index.
    if (list.dirty) Compact(list, hook);
}

void HookLists::RunFixedUpdate() {
    Run(_fixedUpdate, Hook::FixedUpdate);
}
void HookLists::RunUpdate() {
    Run(_update, Hook::Update);
}
void HookLists::RunLateUpdate() {
    Run(_lateUpdate, Hook::LateUpdate);
}

void HookLists::RunStarts() {
    std::vector<Component*> batch;
    // The swap leaves the member empty, so components registered by a Start below wait for the
    // next RunStarts.
    batch.swap(_pendingStart);
    // Nulls left by Unregister must go before the sort, whose comparison dereferences both
    // pointers.
    std::erase(batch, nullptr);
    std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
        return a->_type->wakeOrder != b->_type->wakeOrder ? a->_type->wakeOrder < b->_type->wakeOrder
                                                          : a->_sequence < b->_sequence;
    });
    // handles guard against parts destroyed by an earlier Start in the batch
    std::vector<std::shared_ptr<ObjectHandle>> handles;
    handles.reserve(batch.size());
    for (Component* c : batch) {
        handles.push_back(c->Handle());
        // The old slot indexed the swapped-out vector and means nothing in the new one.
        c->_startSlot = -1;
    }
    for (size_t i = 0; i < batch.size(); ++i) {
        if (!handles[i]->alive) continue;
        Component* c = batch[i];
        if (c->_started) continue;
        if (c->_enabled && c->_gameObject->_activeInHierarchy && !c->_gameObject->_destroying) {
            c->_started = true;
            c->Start();
        } else {
            // Still disabled, inactive or being destroyed: queue it again with a fresh slot, so
            // that Unregister can find it.
            c->_startSlot = static_cast<int>(_pendingStart.size());
            _pendingStart.push_back(c);
        }
    }
}

}  // namespace engine
