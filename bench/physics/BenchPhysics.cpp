// Rigid-body frames on two layouts, each at 200 and 3,200 bodies:
//  - peer: the comparison engine's own drop (capsules of radius 0.4 with 1 m between cap
//    centres, lying along z, in a 20-wide grid stacked 1.2 m apart, on a 200 x 2 x 200 floor;
//    one 1/60 s step per frame, damping 0.1). The peer's bodies stay awake lying down; ours
//    come to rest (a capsule lying on a box has two contact points from its first step).
//  - ours: the game's drop (upright capsules 1 m tip to tip on a 20 x 10 grid per 200 bodies,
//    1 m apart, from 3 m; 0.02 s steps while due, as the engine's frame loop runs them, five
//    steps every six frames). They fall asleep.
// Each reports the mean and the worst measured frame, the mean of the first 100 (still
// falling and landing), how many bodies sleep at the end and the bodies' mean height, which
// must lie between the floor and the drop height (the bodies landed and none fell through).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::BodyDesc;
using engine::BodyId;
using engine::PhysicsScene;
using engine::ShapeDesc;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 600;

enum class Layout { Peer, Ours };

class SceneDrop {
public:
    SceneDrop(Layout layout, int count) : _layout(layout) {
        BodyDesc floor;
        floor.isStatic = true;
        if (layout == Layout::Peer) {
            floor.shape = ShapeDesc::Box({100, 1, 100});
            floor.position = {0, -1, 0};
            _scene.CreateBody(floor);
            for (int i = 0; i < count; ++i) {
                BodyDesc capsule;
                capsule.shape = ShapeDesc::Capsule(0.4f, 1.8f);  // 1 m between cap centres
                capsule.rotation = engine::Euler(90, 0, 0);
                capsule.position = {float(i % 20) * 1.5f - 15, 1 + float(i / 20) * 1.2f,
                                    float((i / 20) % 10) * 1.5f - 7};
                capsule.drag = 0.1f;
                capsule.angularDrag = 0.1f;
                _topHeight = std::max(_topHeight, capsule.position.y);
                _bodies.push_back(_scene.CreateBody(capsule));
            }
        } else {
            const int k = std::max(1, int(std::lround(std::sqrt(count / 200.0))));
            const int nx = 20 * k, nz = 10 * k;
            floor.shape = ShapeDesc::Box({15.0f * k, 0.5f, 10.0f * k});
            floor.position = {0, -0.5f, 0};
            _scene.CreateBody(floor);
            for (int x = 0; x < nx; ++x) {
                for (int z = 0; z < nz; ++z) {
                    BodyDesc capsule;
                    capsule.shape = ShapeDesc::Capsule(0.4f, 1.0f);
                    capsule.position = {float(x) - (nx / 2.0f - 0.5f), 3.0f, float(z) - (nz / 2.0f - 0.5f)};
                    capsule.drag = 0.0f;
                    capsule.angularDrag = 0.05f;
                    _bodies.push_back(_scene.CreateBody(capsule));
                }
            }
            _topHeight = 3.0f;
        }
    }

    void Frame() {
        if (_layout == Layout::Peer) {
            _scene.Step(float(kFrameSeconds));
            return;
        }
        _accumulatedSeconds += kFrameSeconds;
        // The epsilon keeps float round-off from dropping a step that is due.
        while (_accumulatedSeconds >= 0.02 - 1e-9) {
            _scene.Step(0.02f);
            _accumulatedSeconds -= 0.02;
        }
    }

    int Sleeping() const {
        return int(
            std::count_if(_bodies.begin(), _bodies.end(), [&](BodyId id) { return _scene.IsSleeping(id); }));
    }
    double MeanHeight() const {
        double sum = 0;
        for (BodyId id : _bodies) sum += _scene.GetPose(id).position.y;
        return sum / double(_bodies.size());
    }
    float topHeight() const { return _topHeight; }
    int count() const { return int(_bodies.size()); }

private:
    Layout _layout;
    PhysicsScene _scene;
    std::vector<BodyId> _bodies;
    float _topHeight = 0;
    double _accumulatedSeconds = 0;
};

struct FrameTimes {
    double totalMicroseconds = 0;
    double worstMicroseconds = 0;
    double frames = 0;
    // The first 100 measured frames, while the drop is still falling and landing (the
    // peer's script reports the same span).
    double first100Microseconds = 0;
    double runs = 0;
};

template <class Drop>
double TimeFrames(Drop& drop, FrameTimes& times) {
    for (int i = 0; i < kWarmUpFrames; ++i) drop.Frame();
    auto start = std::chrono::steady_clock::now();
    auto frameStart = start;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        drop.Frame();
        auto frameEnd = std::chrono::steady_clock::now();
        times.worstMicroseconds =
            std::max(times.worstMicroseconds,
                     std::chrono::duration<double, std::micro>(frameEnd - frameStart).count());
        frameStart = frameEnd;
        if (i == 99)
            times.first100Microseconds += std::chrono::duration<double, std::micro>(frameEnd - start).count();
    }
    times.runs += 1;
    const double elapsed = std::chrono::duration<double>(frameStart - start).count();
    times.totalMicroseconds += elapsed * 1e6;
    times.frames += kMeasuredFrames;
    return elapsed;
}

void Report(benchmark::State& state, const FrameTimes& times, int sleeping, int bodies, double meanHeight,
            float top) {
    state.counters["mean_frame_us"] = times.totalMicroseconds / times.frames;
    state.counters["worst_frame_us"] = times.worstMicroseconds;
    state.counters["first100_frame_us"] = times.first100Microseconds / (100 * times.runs);
    state.counters["sleeping"] = sleeping;
    state.counters["bodies"] = bodies;
    state.counters["mean_y"] = meanHeight;
    if (!(meanHeight > 0.0 && meanHeight < top)) state.SkipWithError("the bodies did not land on the floor");
}

// args: layout (0 peer, 1 ours), bodies
void BM_CapsuleDrop(benchmark::State& state) {
    const Layout layout = state.range(0) == 0 ? Layout::Peer : Layout::Ours;
    FrameTimes times;
    int sleeping = 0, bodies = 0;
    double meanHeight = 0;
    float top = 0;
    for (auto _ : state) {
        auto drop = std::make_unique<SceneDrop>(layout, int(state.range(1)));
        state.SetIterationTime(TimeFrames(*drop, times));
        sleeping = drop->Sleeping();
        bodies = drop->count();
        meanHeight = drop->MeanHeight();
        top = drop->topHeight();
    }
    state.SetLabel(layout == Layout::Peer ? "peer layout" : "our layout");
    Report(state, times, sleeping, bodies, meanHeight, top);
}
BENCHMARK(BM_CapsuleDrop)
    ->ArgNames({"ours", "n"})
    ->Args({0, 200})
    ->Args({1, 200})
    ->Args({0, 3200})
    ->Args({1, 3200})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Our layout at 200 built from GameObjects (Rigidbody + CapsuleCollider, a BoxCollider floor)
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
                auto* body = object->AddComponent<engine::Rigidbody>();
                body->angularDrag = 0.0f;
                _bodies.push_back(body);
            }
        }
    }

    void Frame() { _engine.Step(kFrameSeconds); }
    int Sleeping() const {
        return int(std::count_if(_bodies.begin(), _bodies.end(),
                                 [](engine::Rigidbody* b) { return b->IsSleeping(); }));
    }
    double MeanHeight() const {
        double sum = 0;
        for (engine::Rigidbody* body : _bodies) sum += body->transform().position().y;
        return sum / double(_bodies.size());
    }
    int count() const { return int(_bodies.size()); }

private:
    engine::Engine _engine;
    std::vector<engine::Rigidbody*> _bodies;
};

void BM_ComponentCapsuleDrop(benchmark::State& state) {
    FrameTimes times;
    int sleeping = 0, bodies = 0;
    double meanHeight = 0;
    for (auto _ : state) {
        auto drop = std::make_unique<ComponentCapsuleDrop>();
        state.SetIterationTime(TimeFrames(*drop, times));
        sleeping = drop->Sleeping();
        bodies = drop->count();
        meanHeight = drop->MeanHeight();
    }
    state.SetLabel("our layout, GameObjects + Engine::Step");
    Report(state, times, sleeping, bodies, meanHeight, 3.0f);
}
BENCHMARK(BM_ComponentCapsuleDrop)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
