#include "engine/core/SystemList.h"

#include <algorithm>
#include <utility>

namespace engine {

struct SystemList::Entries {
    struct System {
        uint64_t id;
        Phase phase;
        SystemOrder order;
        std::function<void()> run;
    };
    std::vector<System> systems;  // sorted on (phase, order), stable within equal keys
    uint64_t nextId = 1;
};

SystemList::SystemList() : _entries(std::make_shared<Entries>()) {}

SystemHandle SystemList::Add(Phase phase, SystemOrder order, std::function<void()> system) {
    auto& systems = _entries->systems;
    const auto key = [](Phase p, SystemOrder o) {
        return std::pair(static_cast<int>(p), static_cast<int>(o));
    };
    auto at =
        std::upper_bound(systems.begin(), systems.end(), key(phase, order),
                         [&](const auto& k, const Entries::System& s) { return k < key(s.phase, s.order); });
    const uint64_t id = _entries->nextId++;
    systems.insert(at, {id, phase, order, std::move(system)});
    // the handle calls this only while the list lives
    return SystemHandle(_entries, [list = _entries.get(), id] {
        std::erase_if(list->systems, [id](const Entries::System& s) { return s.id == id; });
    });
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
