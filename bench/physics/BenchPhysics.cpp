#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::BodyDesc;
using engine::PhysicsScene;
using engine::ShapeDesc;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kFixedStepSeconds = 0.02f;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 600;

// 200 dynamic capsules (radius 0.4, height 1) in a 20 x 10 grid, 1 m apart, dropped from
// 3 m onto a static floor box. Frames accumulate 1/60 s and run fixed 0.02 s steps while
// due, as the engine's frame loop does (five steps every six frames).
class CapsuleDrop {
public:
    CapsuleDrop() {
        BodyDesc floor;
        floor.shape = ShapeDesc::Box({15, 0.5f, 10});
        floor.position = {0, -0.5f, 0};
        floor.isStatic = true;
        _scene.CreateBody(floor);
        for (int x = 0; x < 20; ++x) {
            for (int z = 0; z < 10; ++z) {
                BodyDesc capsule;
                capsule.shape = ShapeDesc::Capsule(0.4f, 1.0f);
                capsule.position = {float(x) - 9.5f, 3.0f, float(z) - 4.5f};
                capsule.mass = 1.0f;
                _scene.CreateBody(capsule);
            }
        }
    }

    void Frame() {
        _accumulatedSeconds += kFrameSeconds;
        // The epsilon keeps float round-off from dropping a step that is due.
        while (_accumulatedSeconds >= kFixedStepSeconds - 1e-9) {
            _scene.Step(kFixedStepSeconds);
            _accumulatedSeconds -= kFixedStepSeconds;
        }
    }

private:
    PhysicsScene _scene;
    double _accumulatedSeconds = 0;
};

// Runs a fresh Drop per iteration: warm-up frames, then the measured frames, whose wall time
// is the iteration's time. Reports their mean in microseconds per frame (target: at most
// 400) and the slowest frame seen.
template <class Drop>
void MeasureDrop(benchmark::State& state, const char* label) {
    double totalMicroseconds = 0;
    double worstMicroseconds = 0;
    for (auto _ : state) {
        auto drop = std::make_unique<Drop>();
        for (int i = 0; i < kWarmUpFrames; ++i) drop->Frame();
        auto start = std::chrono::steady_clock::now();
        auto frameStart = start;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            drop->Frame();
            auto frameEnd = std::chrono::steady_clock::now();
            worstMicroseconds = std::max(
                worstMicroseconds, std::chrono::duration<double, std::micro>(frameEnd - frameStart).count());
            frameStart = frameEnd;
        }
        std::chrono::duration<double> elapsed = frameStart - start;
        state.SetIterationTime(elapsed.count());
        totalMicroseconds += elapsed.count() * 1e6;
        benchmark::DoNotOptimize(drop);
    }
    double frames = double(state.iterations()) * kMeasuredFrames;
    state.counters["us_per_frame"] = totalMicroseconds / frames;
    state.counters["worst_frame_us"] = worstMicroseconds;
    state.SetLabel(label);
}

void BM_CapsuleDrop600Frames(benchmark::State& state) {
    MeasureDrop<CapsuleDrop>(state, "target <= 400 us per frame");
}
BENCHMARK(BM_CapsuleDrop600Frames)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same drop built from GameObjects (Rigidbody + CapsuleCollider, a BoxCollider floor)
// and run through Engine::Step, so the figure includes the component layer's transform
// sync, pose write-back and contact delivery on top of the scene's own cost.
class ComponentCapsuleDrop {
public:
    ComponentCapsuleDrop() {
        engine::GameObject* floor = engine::GameObject::Create("floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {30, 1, 20};
        for (int x = 0; x < 20; ++x) {
            for (int z = 0; z < 10; ++z) {
                engine::GameObject* object = engine::GameObject::Create("capsule");
                object->transform().SetPosition({float(x) - 9.5f, 3.0f, float(z) - 4.5f});
                auto* capsule = object->AddComponent<engine::CapsuleCollider>();
                capsule->radius = 0.4f;
                capsule->height = 1.0f;
                object->AddComponent<engine::Rigidbody>()->angularDrag = 0.0f;
            }
        }
    }

    void Frame() { _engine.Step(kFrameSeconds); }

private:
    engine::Engine _engine;
};

void BM_ComponentCapsuleDrop600Frames(benchmark::State& state) {
    MeasureDrop<ComponentCapsuleDrop>(state, "GameObjects + Engine::Step; target <= 400 us per frame");
}
BENCHMARK(BM_ComponentCapsuleDrop600Frames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
