// Whole-frame cost of the component layer: 200 robots as GameObjects with a NavMeshAgent
// each, chasing a target that circles the middle of a 40 x 40 m map and re-targeting it
// every frame from their Update, the way the game's hostile robots chase the avatar.
// One iteration is one Engine::Step(1/60): lifecycle, the crowd update and the
// transform write-back.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace {

using namespace engine;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kAgents = 200;

// Circles the middle of the map.
class CirclingTarget final : public Behaviour {
public:
    void Update() override {
        const float t = Time::time() * 0.5f;
        transform().SetPosition({8.0f * std::cos(t), 0, 8.0f * std::sin(t)});
    }
};

// Sends its agent after the target every frame.
class Chaser final : public Behaviour {
public:
    Ref<Transform> target;
    void Update() override {
        if (auto* agent = GetComponent<NavMeshAgent>(); agent && target)
            agent->SetDestination(target->position());
    }
};

struct ChaseWorld {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();

    explicit ChaseWorld(NavAvoidance avoidance) {
        Instantiate("Map", [](GameObject& root) {
            root.AddComponent<NavMeshSurface>();
            NavMeshSource* floor = root.AddComponent<NavMeshSource>();
            floor->shape = NavMeshSourceShape::Quad;
            floor->size = {40, 0, 40};
        });
        GameObject* target = GameObject::Create("Target");
        target->AddComponent<CirclingTarget>();
        for (int i = 0; i < kAgents; ++i) {
            Instantiate("Robot", [&](GameObject& robot) {
                const float x = -18.0f + 2.5f * static_cast<float>(i % 15);
                const float z = -18.0f + 2.5f * static_cast<float>(i / 15);
                robot.transform().SetPosition({x, 0, z});
                NavMeshAgent* agent = robot.AddComponent<NavMeshAgent>();
                agent->stoppingDistance = 1.0f;
                agent->obstacleAvoidanceType = avoidance;
                robot.AddComponent<Chaser>()->target = &target->transform();
            });
        }
    }
};

void BM_FrameWithChasingAgents(benchmark::State& state) {
    ChaseWorld chase(static_cast<NavAvoidance>(state.range(0)));
    for (int i = 0; i < 120; ++i) chase.engine->Step(kFrameSeconds);  // let the crowd close in first
    for (auto _ : state) chase.engine->Step(kFrameSeconds);
    int placed = 0;
    for (NavMeshAgent* agent : FindObjectsOfType<NavMeshAgent>()) placed += agent->isOnNavMesh() ? 1 : 0;
    state.counters["agents"] = placed;
}
BENCHMARK(BM_FrameWithChasingAgents)
    ->ArgName("avoidance")
    ->Arg(static_cast<int>(NavAvoidance::Low))
    ->Arg(static_cast<int>(NavAvoidance::Good))
    ->Unit(benchmark::kMillisecond);

}  // namespace
