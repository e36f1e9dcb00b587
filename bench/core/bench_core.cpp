#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/Growth.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

namespace {

long long g_updates = 0;
long long g_ticks = 0;

class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    void Update() override {
        angle += engine::Time::deltaTime();
        ++g_updates;
    }
    void Tick() {
        angle += 1;
        ++g_ticks;
    }
    static void Describe(engine::TypeInfo<Spinner>& type) {
        type.Name("Spinner").Callable("Tick", &Spinner::Tick);
    }
};

constexpr int kFrames = 30;

// Frames with N components that override Update, at 10k, 40k and 160k components in turn;
// reports ns per updated component at each size and its growth against 10k (target: at
// most 2 at 160k). Every Update must have run.
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    bench::MeasureGrowth(
        state, {10000, 40000, 160000},
        [](int count) {
            auto engine = std::make_unique<engine::Engine>();
            for (int i = 0; i < count; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
            engine->Step(1.0 / 60);  // Start
            engine->Step(1.0 / 60);  // warm
            g_updates = 0;
            const double start = bench::Now();
            for (int f = 0; f < kFrames; ++f) engine->Step(1.0 / 60);
            const double elapsed = bench::Now() - start;
            return std::pair{elapsed, g_updates};
        },
        [](int count) { return static_cast<long long>(count) * kFrames; });
    state.SetLabel("target: growth@160000 <= 2");
}
BENCHMARK(BM_FrameWithUpdatingComponents)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// One size alone, for comparing with another engine's per-node dispatch at the same count.
void BM_UpdatingComponentsAt(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    for (int i = 0; i < count; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    engine.Step(1.0 / 60);  // Start
    g_updates = 0;
    for (auto _ : state) engine.Step(1.0 / 60);
    if (g_updates != static_cast<long long>(state.iterations()) * count)
        state.SkipWithError("not every component was updated");
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatingComponentsAt)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMicrosecond);

// Scheduling N delayed calls by name and the frames that fire them; every call must fire.
void BM_ScheduleDelayedCalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 100; ++i)
        spinners.push_back(engine::GameObject::Create("s")->AddComponent<Spinner>());
    engine.Step(1.0 / 60);
    g_ticks = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            spinners[static_cast<size_t>(i % 100)]->Invoke("Tick", 0.5f + (i % 7) * 0.1f);
        for (int f = 0; f < 80; ++f) engine.Step(1.0 / 60);  // delays up to 1.1 s: all of them fire
    }
    if (g_ticks != static_cast<long long>(state.iterations()) * count)
        state.SkipWithError("not every delayed call fired");
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScheduleDelayedCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
