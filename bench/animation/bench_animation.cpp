/*
 * Measures two costs: frames full of looping animators and endless tweens, and the creation of
 * short tweens. Each benchmark builds its own engine and advances it by fixed steps of 1/60 s, so
 * the simulated work does not depend on the machine's speed. The animators reach the component by
 * the function names in the controller's JSON, which have to match the names it registers as
 * callable.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

namespace {

// Walk is the default state and loops every 0.8 s with two events, so a robot makes 2.5 footstep
// calls per simulated second. With 200 robots that is 500 calls a second, or about 8 per frame.
constexpr const char* kWalkController = R"({
  "parameters": [{"name": "Walk", "type": "bool", "default": true}, {"name": "Attack", "type": "trigger"}],
  "defaultState": "Walk",
  "states": [
    {"name": "Walk", "length": 0.8, "loop": true,
     "events": [{"time": 0.2, "function": "SoundFootstep"}, {"time": 0.6, "function": "SoundFootstep"}]},
    {"name": "Attack", "length": 1.0, "events": [{"time": 0.5, "function": "Damage"}]}
  ],
  "transitions": [
    {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
    {"from": "Attack", "to": "Walk", "hasExitTime": true, "exitTime": 1.0}
  ]
})";

class Footsteps : public engine::Behaviour {
public:
    int steps = 0;
    void SoundFootstep() { ++steps; }
    void Damage() {}
    static void Describe(engine::TypeInfo<Footsteps>& type) {
        type.Name("BenchFootsteps")
            .Callable("SoundFootstep", &Footsteps::SoundFootstep)
            .Callable("Damage", &Footsteps::Damage);
    }
};

// 200 walking robots, each with an Animator (a looping walk with two footstep events)
// and one endless tween; reports microseconds per frame.
void BM_FrameWithAnimatorsAndTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    auto controller = engine::AnimatorController::FromJson(kWalkController, "BenchWalk");
    std::vector<Footsteps*> robots;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = engine::GameObject::Create("robot");
        robots.push_back(o->AddComponent<Footsteps>());
        o->AddComponent<engine::Animator>()->SetController(controller);
        // -1 loops without end, so no tween finishes and the load stays the same however many
        // iterations run.
        engine::Tweens::DOScale(o->transform(), 1.3f, 0.25f)->SetLoops(-1, engine::LoopType::Yoyo);
    }
    // One untimed step keeps first-frame start-up work out of the figures.
    engine.Step(1.0 / 60);
    for (auto _ : state) engine.Step(1.0 / 60);
    int steps = 0;
    for (auto* r : robots) steps += r->steps;
    benchmark::DoNotOptimize(steps);
    // the Time column is already per frame; this counter repeats it in seconds per frame
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithAnimatorsAndTweens)->Arg(200)->Unit(benchmark::kMicrosecond);

// Starting and finishing short tweens: the cost of creating a tween and its first writes.
void BM_CreateTweens(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject* o = engine::GameObject::Create("target");
    for (auto _ : state) {
        // A tween of 0.05 s lasts three frames of 1/60 s. The four steps below cover about 0.067
        // s, so each batch ends within its own iteration and tweens do not pile up.
        for (int i = 0; i < 100; ++i) engine::Tweens::DOMoveX(o->transform(), 1.f, 0.05f);
        for (int f = 0; f < 4; ++f) engine.Step(1.0 / 60);
    }
    // The inverted rate is time per tween, with the four frames included: an iteration of 50
    // microseconds gives 500 ns.
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
