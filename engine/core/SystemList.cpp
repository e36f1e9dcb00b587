#include "engine/core/SystemList.h"

#include <algorithm>
#include <utility>

namespace engine {

struct SystemHandle::Entries {
    struct System {
        uint64_t id;
        Phase phase;
        SystemOrder order;
        std::function<void()> run;
    };
    std::vector<System> systems;  // sorted on (phase, order), stable within equal keys
    uint64_t nextId = 1;
};

SystemHandle::SystemHandle(SystemHandle&& other) noexcept
    : _list(std::move(other._list)), _id(std::exchange(other._id, 0)) {}

SystemHandle& SystemHandle::operator=(SystemHandle&& other) noexcept {
    if (this != &other) {
        Reset();
        _list = std::move(other._list);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void SystemHandle::Reset() {
    if (_id == 0) return;
    if (auto entries = _list.lock())
        std::erase_if(entries->systems, [id = _id](const Entries::System& s) { return s.id == id; });
    _list.reset();
    _id = 0;
}

SystemList::SystemList() : _entries(std::make_shared<SystemHandle::Entries>()) {}

SystemHandle SystemList::Add(Phase phase, SystemOrder order, std::function<void()> system) {
    auto& systems = _entries->systems;
    const auto key = [](Phase p, SystemOrder o) {
        return std::pair(static_cast<int>(p), static_cast<int>(o));
    };
    auto at = std::upper_bound(
        systems.begin(), systems.end(), key(phase, order),
        [&](const auto& k, const SystemHandle::Entries::System& s) { return k < key(s.phase, s.order); });
    const uint64_t id = _entries->nextId++;
    systems.insert(at, {id, phase, order, std::move(system)});
    return SystemHandle(_entries, id);
}

void SystemList::Run(Phase phase) {
    // A copy, so that systems may add or remove systems; one removed meanwhile is skipped
    // (its owner may be gone), one added meanwhile waits for the next run.
    std::vector<std::pair<uint64_t, std::function<void()>>> runs;
    for (auto& s : _entries->systems)
        if (s.phase == phase) runs.emplace_back(s.id, s.run);
    for (auto& [id, run] : runs) {
        const auto& systems = _entries->systems;
        if (std::any_of(systems.begin(), systems.end(), [id = id](const auto& s) { return s.id == id; }))
            run();
    }
}

size_t SystemList::count() const {
    return _entries->systems.size();
}

}  // namespace engine
