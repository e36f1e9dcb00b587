#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
    void Tick() { angle += 1; }
    static void Describe(engine::TypeInfo<Spinner>& type) { type.Name("Spinner").Callable("Tick", &Spinner::Tick); }
};

// One frame with N components that override Update; reports ns per updated component.
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    for (int i = 0; i < count; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    engine.Step(1.0 / 60);  // Start
    for (auto _ : state) engine.Step(1.0 / 60);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Scheduling N delayed calls by name (and letting them fire).
void BM_ScheduleDelayedCalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 100; ++i) spinners.push_back(engine::GameObject::Create("s")->AddComponent<Spinner>());
    engine.Step(1.0 / 60);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) spinners[static_cast<size_t>(i % 100)]->Invoke("Tick", 0.5f + (i % 7) * 0.1f);
        state.PauseTiming();
        for (int f = 0; f < 80; ++f) engine.Step(1.0 / 60);  // fire them all
        state.ResumeTiming();
    }
    state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScheduleDelayedCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
