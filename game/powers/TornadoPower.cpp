/*
 * Spins a robot up, destroys it, then wanders and drags in the station robots nearby. Awake
 * settles whether the navigation agent can be used. LaunchTornado starts two coroutines side by
 * side, one for the sounds and one for the spin, which later moves on to Roaming and a Pull each
 * frame. Roaming keeps rescheduling itself, and the pulling loop has no exit, so both last until a
 * timed callback destroys the object.
 */
#include "game/powers/TornadoPower.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/powers/PowerSupport.h"
#include "game/robots/Enemy.h"

namespace game {
namespace {
constexpr float kSpinSpeed = 5.f;
constexpr float kWooshStep = 0.05f;
constexpr float kWooshSeconds = 0.1f;
// How far a wander destination may be moved to land on the navmesh.
constexpr float kDestinationSearchMeters = 25.f;
}  // namespace

void TornadoPower::Describe(engine::TypeInfo<TornadoPower>& type) {
    // Wakes before the navigation agent beside it (order 0), so that the agent of a tornado
    // made in the air is switched off before it would try to place itself.
    type.Name("TornadoPower")
        .Base<QVBehaviour>()
        .WakeOrder(-1)
        .Field("_tornado", &TornadoPower::_tornado)
        .Field("_moveRadius", &TornadoPower::_moveRadius)
        .Field("_tornadoRadius", &TornadoPower::_tornadoRadius);
}

void TornadoPower::Awake() {
    QVBehaviour::Awake();
    _agent = engine::Ref<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
    // Made on a robot in the air (thrown, flying), the tornado finds no mesh under it: its
    // agent stays off instead of waking off the mesh, and the tornado stays where it is.
    engine::NavMeshAgent* agent = _agent.get();
    // The probe starts at the agent's foot, not its pivot: with the pivot at height 1 and a
    // baseOffset of 1 it samples at height 0. When no navmesh is loaded the agent is left as it
    // was.
    const auto& mesh = engine::NavigationWorld::Get().navMesh();
    if (agent && agent->enabled() && mesh &&
        !mesh->SamplePosition(transform().position() - engine::Vector3(0, agent->baseOffset, 0),
                              engine::NavigationWorld::kPlacementSearchMeters))
        agent->SetEnabled(false);
}

// A null robot is accepted: the funnel still grows through the spin time and the tornado then
// wanders as usual.
void TornadoPower::LaunchTornado(Enemy* e) {
    if (e) e->EnableRb(true);
    StartCoroutine(Tornado(engine::Ref<Enemy>(e)));
    StartCoroutine(SoundWooshPlay());
}

engine::Routine TornadoPower::Tornado(engine::Ref<Enemy> target) {
    const float speed = kSpinSpeed;
    float t = 0;
    while (t < kSpinSeconds) {
        const float dt = engine::Time::deltaTime();
        // The wait must come before the continue: t does not advance while dt is 0, so looping
        // without it would never give control back.
        if (dt <= 0) {  // paused: the spin waits too
            auto paused = engine::WaitForEndOfFrame();
            co_await paused;
            continue;
        }
        // The robot is looked up again after each wait, since it can be destroyed between frames;
        // the spin then carries on without it.
        if (Enemy* e = target.get()) {
            engine::Vector3 euler = e->transform().eulerAngles();
            // The turn added per frame grows with time: 5 at t = 0, then 5 + 6 * 5 * 1 = 35 at t =
            // 1.
            euler.y += speed + 6.f * speed * t;
            e->transform().SetEulerAngles(euler);
        }
        // From the first second on, the robot shrinks while the funnel grows three times as fast:
        // a frame of 0.02 s takes 0.02 off each axis of the robot, down to kMinScale, and adds
        // 0.06 to the funnel.
        if (t >= 1.f) {
            if (Enemy* e = target.get()) {
                const engine::Vector3 s = e->transform().localScale() - engine::Vector3(dt);
                e->transform().SetLocalScale(glm::max(s, engine::Vector3(kMinScale)));
            }
            if (engine::ParticleSystem* funnel = _tornado.get())
                funnel->transform().SetLocalScale(funnel->transform().localScale() +
                                                  engine::Vector3(3.f * dt));
        }
        t += dt;
        auto endOfFrame = engine::WaitForEndOfFrame();
        co_await endOfFrame;
    }
    if (Enemy* e = target.get()) e->DestroyEnemy();
    Roaming();
    // Scheduled before the endless loop below, because nothing after that loop would be reached.
    InvokeCallback(kWanderSeconds, [this] { engine::Destroy(&gameObject()); });
    while (true) {
        Pull();
        auto endOfFrame = engine::WaitForEndOfFrame();
        co_await endOfFrame;
    }
}

// Runs once per frame, so the force is scaled by the frame time and is zero while the game is
// paused. It aims at a point kPullHeight above the tornado's base, and as the direction is a unit
// vector, its strength does not depend on distance.
void TornadoPower::Pull() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 eye = transform().position() + kPullHeight * engine::vec3::up;
    for (const engine::Ref<Enemy>& entry : PowerSupport::GetAllEnemy(transform().position(), _tornadoRadius,
                                                                     PowerSupport::Pick::StationRobots)) {
        Enemy* robot = entry.get();
        if (!robot) continue;
        robot->EnableRb(true);
        if (engine::Rigidbody* body = robot->rb())
            body->AddForce(PowerSupport::Direction(robot->transform().position(), eye) * kPullForce * dt);
    }
}

void TornadoPower::Roaming() {
    engine::NavMeshAgent* agent = _agent.get();
    // A disabled agent, or one off the mesh, stays where it is.
    if (agent && agent->enabled() && agent->isOnNavMesh()) {
        // The offset is drawn from a square, not a circle: a _moveRadius of 10 allows up to 10 on
        // each axis, about 14.1 along a diagonal.
        engine::Vector3 destination =
            transform().position() + engine::Vector3(engine::Random::Range(-_moveRadius, _moveRadius), 0,
                                                     engine::Random::Range(-_moveRadius, _moveRadius));
        // Without a navmesh the raw point is used as it is. With one, a point that has no mesh
        // within the search distance is dropped and the agent keeps its earlier destination.
        bool reachable = true;
        if (const auto& mesh = engine::NavigationWorld::Get().navMesh()) {
            auto onMesh = mesh->SamplePosition(destination, kDestinationSearchMeters);
            reachable = onMesh.has_value();
            if (onMesh) destination = *onMesh;
        }
        if (reachable) agent->SetDestination(destination);
    }
    // Rescheduled even when the agent cannot move. The integer Range leaves out 4, so the next
    // choice comes after 2 or 3 seconds.
    InvokeCallback(static_cast<float>(engine::Random::Range(2, 4)), [this] { Roaming(); });
}

engine::Routine TornadoPower::SoundWooshPlay() {
    float volume = 1.f;
    // Each woosh is 0.05 quieter than the one before (1, 0.95, 0.9 and so on). The 0.1 s between
    // them is longer than the 0.03 s repeat gap Play passes on, and the wind follows after the
    // last wait.
    for (int i = 0; i < kWooshes; ++i) {
        PowerSupport::Play(*this, "Woosh", volume, 1.f);
        volume -= kWooshStep;
        auto wait = engine::WaitForSeconds(kWooshSeconds);
        co_await wait;
    }
    PowerSupport::PlayRandomPitch(*this, "HowlingWind", 1.f);
}

}  // namespace game
