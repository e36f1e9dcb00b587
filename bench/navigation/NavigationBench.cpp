// Crowd cost per frame: 200 robots on a 40 x 40 m floor chasing a target that circles
// the middle, re-targeted every frame, the way the game's robots chase the player.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/navigation/NavCrowd.h"

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kAgents = 200;

std::shared_ptr<NavMesh> FloorMesh() {
    const float h = 20.0f;
    std::vector<Vector3> vertices{{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
    std::vector<int> triangles{0, 1, 2, 0, 2, 3};
    return NavMesh::Build(vertices, triangles);
}

struct ChaseScene {
    std::unique_ptr<NavCrowd> crowd;
    std::vector<NavAgentId> agents;
    float time = 0;

    explicit ChaseScene(NavAvoidance avoidance) {
        crowd = NavCrowd::Create(FloorMesh(), kAgents);
        NavAgentParams params;
        params.avoidance = avoidance;
        params.stoppingDistance = 1.0f;
        for (int i = 0; i < kAgents; ++i) {
            const float x = -18.0f + 2.5f * static_cast<float>(i % 15);
            const float z = -18.0f + 2.5f * static_cast<float>(i / 15);
            if (std::optional<NavAgentId> id = crowd->AddAgent({x, 0, z}, params)) agents.push_back(*id);
        }
    }

    Vector3 Target() const { return {8.0f * std::cos(time * 0.5f), 0, 8.0f * std::sin(time * 0.5f)}; }

    void Frame(bool retarget) {
        time += kStep;
        if (retarget)
            for (NavAgentId id : agents) crowd->SetDestination(id, Target());
        crowd->Update(kStep);
    }
};

// SetDestination for every agent plus the crowd update, one 1/60 s frame per iteration.
void BM_ChaseRetargetEveryFrame(benchmark::State& state) {
    ChaseScene scene(static_cast<NavAvoidance>(state.range(0)));
    for (int i = 0; i < 120; ++i) scene.Frame(true);  // let the crowd close in first
    for (auto _ : state) scene.Frame(true);
    state.counters["agents"] = static_cast<double>(scene.agents.size());
}
BENCHMARK(BM_ChaseRetargetEveryFrame)
    ->ArgName("avoidance")
    ->Arg(static_cast<int>(NavAvoidance::None))
    ->Arg(static_cast<int>(NavAvoidance::Low))
    ->Arg(static_cast<int>(NavAvoidance::Medium))
    ->Arg(static_cast<int>(NavAvoidance::Good))
    ->Arg(static_cast<int>(NavAvoidance::High))
    ->Unit(benchmark::kMillisecond);

// The crowd update alone, destinations set once a second.
void BM_ChaseRetargetEverySecond(benchmark::State& state) {
    ChaseScene scene(static_cast<NavAvoidance>(state.range(0)));
    int frame = 0;
    for (int i = 0; i < 120; ++i) scene.Frame(i % 60 == 0);
    for (auto _ : state) scene.Frame(++frame % 60 == 0);
}
BENCHMARK(BM_ChaseRetargetEverySecond)
    ->ArgName("avoidance")
    ->Arg(static_cast<int>(NavAvoidance::Low))
    ->Arg(static_cast<int>(NavAvoidance::Good))
    ->Unit(benchmark::kMillisecond);

}  // namespace

// AgentFrameBench.cpp adds its cases to this binary.
BENCHMARK_MAIN();
