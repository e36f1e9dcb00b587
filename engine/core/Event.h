#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Object;

using ListenerId = uint64_t;

// An event with ordered listeners. A listener may name an owner: once the owner is
// destroyed the listener is skipped and dropped. Listeners added while the event is
// being raised run from the next raise on; listeners removed during a raise do not
// run if they have not run yet. Main thread only.
template <class... Args>
class Event {
    struct State;  // declared ahead of Subscription, which holds one

public:
    using Listener = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId AddListener(Listener listener) { return Add(std::move(listener), nullptr, false); }
    template <class O>
    ListenerId AddListener(Listener listener, O* owner) {
        return Add(std::move(listener), owner ? owner->Handle() : nullptr, owner != nullptr);
    }
    void RemoveListener(ListenerId id) {
        for (auto& e : _state->entries)
            if (e.id == id) e.removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : _state->entries) e.removed = true;
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& e : _state->entries)
            if (Live(e)) ++n;
        return n;
    }

    void Invoke(Args... args) {
        auto state = _state;  // a listener may destroy the object that holds this event
        ++state->raising;
        const size_t count = state->entries.size();
        for (size_t i = 0; i < count && i < state->entries.size(); ++i) {
            if (!Live(state->entries[i])) continue;
            Listener copy = state->entries[i].listener;  // the entry may move if a listener adds
            copy(args...);
        }
        --state->raising;
        if (state->raising == 0) CompactState(*state);
    }

    // Keeps a listener for its own lifetime (for static events held by short-lived users).
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Event& event, Listener listener)
            : _state(event._state), _id(event.AddListener(std::move(listener))) {}
        Subscription(Subscription&& other) noexcept : _state(std::move(other._state)), _id(other._id) {}
        Subscription& operator=(Subscription&& other) noexcept {
            Reset();
            _state = std::move(other._state);
            _id = other._id;
            return *this;
        }
        ~Subscription() { Reset(); }
        void Reset() {
            if (auto s = _state.lock()) {
                for (auto& e : s->entries)
                    if (e.id == _id) e.removed = true;
                if (s->raising == 0) CompactState(*s);
            }
            _state.reset();
        }

    private:
        std::weak_ptr<typename Event::State> _state;
        ListenerId _id = 0;
    };

    Subscription Subscribe(Listener listener) { return Subscription(*this, std::move(listener)); }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        std::shared_ptr<ObjectHandle> owner;
        bool hasOwner;
        bool removed = false;
    };
    struct State {
        std::vector<Entry> entries;
        ListenerId nextId = 1;
        int raising = 0;
    };

    static bool Live(const Entry& e) { return !e.removed && (!e.hasOwner || (e.owner && e.owner->alive)); }
    static void CompactState(State& s) {
        std::erase_if(s.entries, [](const Entry& e) { return !Live(e); });
    }
    void Compact() {
        if (_state->raising == 0) CompactState(*_state);
    }
    ListenerId Add(Listener listener, std::shared_ptr<ObjectHandle> owner, bool hasOwner) {
        ListenerId id = _state->nextId++;
        _state->entries.push_back({id, std::move(listener), std::move(owner), hasOwner});
        return id;
    }

    std::shared_ptr<State> _state;
};

}  // namespace engine
