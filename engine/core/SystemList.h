#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Points of the frame where engine modules run their systems.
enum class Phase { Input, FixedStep, Tweens, Animation, Render };

// The systems of one world: per-frame work of the engine's modules, run phase by phase.
class SystemList {
public:
    using SystemId = uint64_t;
    SystemId Add(Phase phase, std::function<void()> system);
    void Remove(SystemId id);
    // Runs the systems of `phase`; systems added or removed meanwhile take effect next time.
    void Run(Phase phase);

private:
    struct System {
        SystemId id;
        Phase phase;
        std::function<void()> run;
    };
    std::vector<System> _systems;
    SystemId _nextId = 1;
};

}  // namespace engine
