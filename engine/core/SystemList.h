#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Registration.h"

namespace engine {

// Points of the frame where engine modules run their systems.
enum class Phase { Input, FixedStep, Tweens, Animation, Render };

// Where a system runs within its phase, lower first; the whole table is here so that
// the frame's order reads in one place. Systems of equal order run in the order they
// were added. Layers above the engine use AfterEngine.
enum class SystemOrder : int {
    // Phase::Input
    VendorCallbacks = 100,     // the vendor clients' delayed answers
    InputEvents = 110,         // pointer, key and UI events of the frame
    ApplicationAnswers = 120,  // answers to the application's asynchronous requests
    // Phase::FixedStep (after every FixedUpdate of that step)
    Physics = 200,  // the physics step, contacts and trigger callbacks
    // Phase::Tweens
    Tweens = 300,
    // Phase::Animation
    NavigationAgents = 400,  // the crowd moves agents and writes their transforms
    Animators = 410,         // state machines advance, clip events fire
    // Phase::Render
    UiLayout = 500,  // canvases laid out before they are drawn
    Render = 510,
    Audio = 520,
    AfterEngine = 1000,
};

// Owns one added system: the system is removed when the handle goes (or on Reset). Safe
// to outlive the world that ran the system.
using SystemHandle = Registration;

// The systems of one world: per-frame work of the engine's modules, run phase by phase
// in their declared order.
class SystemList {
public:
    SystemList();
    // Adds `system` to `phase` at `order`; it runs until the returned handle goes.
    [[nodiscard]] SystemHandle Add(Phase phase, SystemOrder order, std::function<void()> system);
    // Runs the systems of `phase` in order. A system removed meanwhile does not run; one
    // added meanwhile runs from the next pass.
    void Run(Phase phase);
    size_t count() const;

private:
    struct Entries;
    std::shared_ptr<Entries> _entries;
};

}  // namespace engine
