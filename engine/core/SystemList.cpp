#include "engine/core/SystemList.h"

#include <algorithm>

namespace engine {

SystemList::SystemId SystemList::Add(Phase phase, std::function<void()> system) {
    SystemId id = _nextId++;
    _systems.push_back({id, phase, std::move(system)});
    return id;
}

void SystemList::Remove(SystemId id) {
    std::erase_if(_systems, [&](const System& s) { return s.id == id; });
}

void SystemList::Run(Phase phase) {
    std::vector<std::function<void()>> runs;
    for (auto& s : _systems)
        if (s.phase == phase) runs.push_back(s.run);
    for (auto& run : runs) run();
}

}  // namespace engine
