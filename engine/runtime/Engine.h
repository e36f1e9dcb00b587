#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {

// The parts of one frame, in the order Engine::Step runs them.
enum class FramePart {
    Input,
    FixedStep,
    Starts,
    Update,
    DelayedWork,
    Tweens,
    Animation,
    LateUpdate,
    Render,
    EndOfFrame,
    Destruction
};
inline constexpr int kFramePartCount = static_cast<int>(FramePart::Destruction) + 1;
// "Input", "FixedStep", ... (profiling output).
const char* FramePartName(FramePart part);

// One engine instance: its world and clocks, stepped frame by frame by a driver.
// Constructing an engine makes it current; destroying it tears its world down.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Runs the before-first-scene hooks, then loads `firstScene` (nothing when empty).
    void Start(std::string_view firstScene = {});
    // One frame of `frameSeconds` real seconds, in the engine's frame order.
    void Step(double frameSeconds);
    // Pause/resume transitions from the platform; repeated reports of the same state
    // are ignored. While paused the driver does not step; the first frame after
    // resuming carries the paused time in its unscaled delta.
    void SetPaused(bool paused);
    bool paused() const { return _paused; }
    // OnApplicationQuit to every component, then the world is emptied. Idempotent.
    void Shutdown();

    // Called after each part of every frame with the part just run (profilers time the
    // frame's split with it); an empty hook, the default, costs one test per part.
    void SetFramePartHook(std::function<void(FramePart)> hook) { _partHook = std::move(hook); }

    World& world() { return *_world; }
    TimeState& time() { return _time; }

private:
    std::unique_ptr<World> _world;
    TimeState _time;
    std::function<void(FramePart)> _partHook;
    bool _paused = false;
    bool _shutDown = false;
    Engine* _previous = nullptr;
};

// Steps an engine with a fixed frame length (headless runs and tests).
class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    explicit HeadlessDriver(Engine& engine, double frameSeconds = kFrameSeconds)
        : _engine(&engine), _frameSeconds(frameSeconds) {}

    void StepFrames(int frames);
    // Steps until `seconds` of frames have passed (rounded to whole frames).
    void StepSeconds(double seconds);
    // Steps until predicate() is true, at most maxFrames; returns whether it became true.
    bool StepUntil(int maxFrames, const std::function<bool()>& predicate);
    // Runs until Application::Quit or `maxFrames` (<= 0: no limit); returns frames run.
    int64_t Run(int64_t maxFrames);

private:
    Engine* _engine;
    double _frameSeconds;
};

}  // namespace engine
