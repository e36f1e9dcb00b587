#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "tests/support/LogCapture.h"

namespace engine::testing {

// A fresh engine on the null platform for each test, stepped by hand with fixed
// 1/60 s frames. Unexpected error lines fail the test.
class EngineTestContext : public ::testing::Test {
protected:
    static constexpr double kFrame = HeadlessDriver::kFrameSeconds;
    // The process's generator starts from random_device and carries its state from test to
    // test: seeded here, a test plays the same alone (as ctest runs it) or after others.
    static constexpr uint64_t kRandomSeed = 1;

    EngineTestContext() : _engine(std::make_unique<Engine>()), _driver(*_engine) {
        Random::InitState(kRandomSeed);
    }
    ~EngineTestContext() override {
        _engine.reset();
        log.VerifyNoUnexpectedErrors();
    }

    Engine& engine() { return *_engine; }
    // Ends this run (quit hooks, teardown) and starts a fresh engine: a second run of the
    // application on the same stored data.
    void RestartEngine() {
        _engine->Shutdown();
        _engine.reset();
        _engine = std::make_unique<Engine>();
        _driver = HeadlessDriver(*_engine);
    }
    World& world() { return _engine->world(); }

    void StepFrames(int frames = 1) { _driver.StepFrames(frames); }
    void StepSeconds(double seconds) { _driver.StepSeconds(seconds); }
    bool StepUntil(int maxFrames, const std::function<bool()>& predicate) {
        return _driver.StepUntil(maxFrames, predicate);
    }
    void SetTimeScale(float scale) { Time::SetTimeScale(scale); }

    LogCapture log;

private:
    std::unique_ptr<Engine> _engine;
    HeadlessDriver _driver;
};

}  // namespace engine::testing
