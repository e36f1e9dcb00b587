// One whole frame of the game's heaviest scene shape: 200 robots, each a navigation
// agent with a kinematic rigid body and a capsule collider, an animator walking with two
// footstep events and one endless scale tween, chasing a target that circles the map.
// One iteration is one Engine::Step(1/60): lifecycle, fixed steps (physics), delayed
// work, tweens, navigation and animators, and the transform write-backs.
//
// Milliseconds per frame, minimum of 7 runs on the 15-core build machine with other builds
// running, before and after the crowd, projection and reshape work in navigation/physics:
//   parts 7 (all)       0.81 -> 0.51        parts 2 (+animator)  0.50 -> 0.43
//   parts 0 (nav only)  0.51 -> 0.42        parts 4 (+tween)     0.51 -> 0.43
//   parts 1 (+physics)  0.60 -> 0.47
// Instructions per frame with everything (callgrind): 5.98 M -> 3.75 M, of which Detour's
// own crowd update (avoidance sampling, neighbour grid, corners, moves) is 2.38 M.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/common/Growth.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Tweens.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace {

using namespace engine;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kRobots = 200;

constexpr const char* kWalkController = R"({
  "parameters": [{"name": "Attack", "type": "trigger"}],
  "states": [{"name": "Walk", "length": 0.8, "loop": true,
              "events": [{"time": 0.2, "function": "Footstep"}, {"time": 0.6, "function": "Footstep"}]}]
})";

class CirclingTarget final : public Behaviour {
public:
    float radius = 8.0f;
    void Update() override {
        const float t = Time::time() * 0.5f;
        transform().SetPosition({radius * std::cos(t), 0, radius * std::sin(t)});
    }
};

// A robot's brain: chases the target every frame and counts its footsteps.
class Robot final : public Behaviour {
public:
    Ref<Transform> target;
    int footsteps = 0;
    void Footstep() { ++footsteps; }
    void Update() override {
        if (auto* agent = GetComponent<NavMeshAgent>(); agent && target)
            agent->SetDestination(target->position());
    }
    static void Describe(TypeInfo<Robot>& type) {
        type.Name("BenchRobot").Callable("Footstep", &Robot::Footstep);
    }
};

struct RobotWorld {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();

    // parts: 1 physics, 2 animator, 4 tween (navigation always). `scale` grows the world:
    // every length times sqrt(scale), so the map's area and the robots are times scale.
    explicit RobotWorld(int parts = 7, int scale = 1) {
        const float side = std::sqrt(float(scale));
        const int columns = int(std::lround(15 * side));
        const int robots = kRobots * scale;
        if (robots > NavigationWorld::kMaxAgents) NavigationWorld::Get().SetMaxAgents(robots);
        auto controller = AnimatorController::FromJson(kWalkController, "Walk");
        Instantiate("Map", [&](GameObject& root) {
            root.AddComponent<NavMeshSurface>();
            NavMeshSource* floor = root.AddComponent<NavMeshSource>();
            floor->shape = NavMeshSourceShape::Quad;
            floor->size = {40 * side, 0, 40 * side};
            BoxCollider* ground = root.AddComponent<BoxCollider>();
            ground->center = {0, -0.5f, 0};
            ground->size = {40 * side, 1, 40 * side};
        });
        GameObject* target = GameObject::Create("Target");
        target->AddComponent<CirclingTarget>()->radius = 8.0f * side;
        for (int i = 0; i < robots; ++i) {
            Instantiate("Robot", [&](GameObject& robot) {
                robot.transform().SetPosition({-18.0f * side + 2.5f * static_cast<float>(i % columns), 0,
                                               -18.0f * side + 2.5f * static_cast<float>(i / columns)});
                robot.AddComponent<NavMeshAgent>()->stoppingDistance = 1.0f;
                if (parts & 1) {
                    robot.AddComponent<Rigidbody>()->isKinematic = true;
                    CapsuleCollider* body = robot.AddComponent<CapsuleCollider>();
                    body->radius = 0.4f;
                    body->height = 1.8f;
                    body->center = {0, 0.9f, 0};
                }
                if (parts & 2) robot.AddComponent<Animator>()->controller = controller;
                robot.AddComponent<Robot>()->target = &target->transform();
            });
        }
        if (parts & 4)
            for (Robot* robot : FindObjectsOfType<Robot>())
                Tweens::DOScale(robot->transform(), 1.1f, 0.5f)->SetLoops(-1, LoopType::Yoyo);
    }
};

void BM_FrameWith200Robots(benchmark::State& state) {
    RobotWorld world(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) world.engine->Step(kFrameSeconds);  // let the crowd close in
    for (auto _ : state) world.engine->Step(kFrameSeconds);
    int footsteps = 0;
    for (Robot* robot : FindObjectsOfType<Robot>()) footsteps += robot->footsteps;
    state.counters["footsteps"] = footsteps;
    // the animators' clip events must have reached the robots (a quarter of a 0.8 s walk
    // cycle per event: every robot steps within the measured frames)
    if ((state.range(0) & 2) && footsteps < kRobots)
        state.SkipWithError("the robots' footsteps did not fire");
}
// 7: everything; the others take parts away to show where the time goes
BENCHMARK(BM_FrameWith200Robots)
    ->ArgName("parts")
    ->Arg(7)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);

// The whole world grown: map side times sqrt(k), 200 k robots, k = 1, 4, 16, every part on
// (target: growth@16 <= 1.25, the frame at most 20x for 16x the robots). The work is robot
// frames; a robot counts when its footsteps fired.
void BM_FrameWithRobotsGrowth(benchmark::State& state) {
    constexpr int kFrames = 60;
    bench::MeasureGrowth(
        state, {1, 4, 16},
        [](int scale) {
            RobotWorld world(7, scale);
            for (int i = 0; i < 120; ++i) world.engine->Step(kFrameSeconds);
            const double start = bench::Now();
            for (int i = 0; i < kFrames; ++i) world.engine->Step(kFrameSeconds);
            const double elapsed = bench::Now() - start;
            int stepped = 0;
            for (Robot* robot : FindObjectsOfType<Robot>()) stepped += robot->footsteps > 0 ? 1 : 0;
            return std::pair{elapsed, stepped * kFrames};
        },
        [](int scale) { return kRobots * scale * kFrames; });
    state.SetLabel("target: growth@16 <= 1.25");
}
BENCHMARK(BM_FrameWithRobotsGrowth)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
