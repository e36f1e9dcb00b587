/*
 * Runs an engine from construction to teardown and takes its world through each frame in a fixed
 * order of parts. Step advances the clock first, so the parts that follow see the new frame's
 * times. The headless driver calls Step in loops with a constant frame length.
 */
#include "engine/runtime/Engine.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Engine* gCurrentEngine = nullptr;
}

// Engines nest: the one current until now is remembered and made current again on destruction, so
// they must be destroyed in reverse order of construction.
Engine::Engine() : _world(std::make_unique<World>()), _previous(gCurrentEngine) {
    gCurrentEngine = this;
    TimeState::SetCurrent(&_time);
    _world->MakeCurrent();
    Application::ResetQuitRequest();
    Application::SetPausedState(false);
}

Engine::~Engine() {
    // This engine's clock and world are made current before the world goes, so code run by its
    // teardown reads the right state.
    TimeState::SetCurrent(&_time);
    _world->MakeCurrent();
    _world.reset();
    TimeState::SetCurrent(_previous ? &_previous->_time : nullptr);
    if (_previous) _previous->_world->MakeCurrent();
    gCurrentEngine = _previous;
}

Engine* Engine::Current() {
    return gCurrentEngine;
}

void Engine::Start(std::string_view firstScene) {
    for (const auto& [name, hook] : SceneManager::BeforeFirstSceneLoadHooks()) hook();
    if (!firstScene.empty()) _world->LoadSceneNow(firstScene);
}

const char* FramePartName(FramePart part) {
    static constexpr const char* kNames[kFramePartCount] = {
        "Input",     "FixedStep",  "Starts", "Update",     "DelayedWork", "Tweens",
        "Animation", "LateUpdate", "Render", "EndOfFrame", "Destruction"};
    const int i = static_cast<int>(part);
    return i >= 0 && i < kFramePartCount ? kNames[i] : "?";
}

void Engine::Step(double frameSeconds) {
    if (_shutDown) return;
    World& w = *_world;
    const auto done = [this](FramePart part) {
        if (_partHook) _partHook(part);
    };
    _time.BeginFrame(frameSeconds);
    w.RunPhase(Phase::Input);
    done(FramePart::Input);
    // Runs zero or more times a frame, depending on the time gathered; the hook is called once
    // afterwards, even when no step ran.
    while (_time.ConsumeFixedStep()) {
        _time.inFixedStep = true;
        w.RunFixedUpdate();
        w.RunPhase(Phase::FixedStep);
        _time.inFixedStep = false;
    }
    done(FramePart::FixedStep);
    w.RunStarts();
    done(FramePart::Starts);
    w.RunUpdate();
    done(FramePart::Update);
    w.RunDelayedWork();
    done(FramePart::DelayedWork);
    w.RunPhase(Phase::Tweens);
    done(FramePart::Tweens);
    w.RunPhase(Phase::Animation);
    done(FramePart::Animation);
    w.RunLateUpdate();
    done(FramePart::LateUpdate);
    w.RunPhase(Phase::Render);
    done(FramePart::Render);
    w.RunEndOfFrame();
    done(FramePart::EndOfFrame);
    w.RunDestruction();
    done(FramePart::Destruction);
}

void Engine::SetPaused(bool paused) {
    if (paused == _paused || _shutDown) return;
    _paused = paused;
    Application::SetPausedState(paused);
    _world->BroadcastApplicationPause(paused);
}

void Engine::Shutdown() {
    if (_shutDown) return;
    _world->Shutdown();
    _shutDown = true;
}

void HeadlessDriver::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) _engine->Step(_frameSeconds);
}

void HeadlessDriver::StepSeconds(double seconds) {
    // At 1/60 s a frame, 0.5 s gives 30 frames, while 0.008 s (0.48 of a frame) gives none.
    StepFrames(static_cast<int>(std::llround(seconds / _frameSeconds)));
}

bool HeadlessDriver::StepUntil(int maxFrames, const std::function<bool()>& predicate) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        _engine->Step(_frameSeconds);
    }
    // Catches a predicate that the last frame made true.
    return predicate();
}

int64_t HeadlessDriver::Run(int64_t maxFrames) {
    int64_t frames = 0;
    // Quit is tested between frames, so the frame that requests it completes and is counted.
    while (!Application::quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        _engine->Step(_frameSeconds);
        ++frames;
    }
    return frames;
}

}  // namespace engine
