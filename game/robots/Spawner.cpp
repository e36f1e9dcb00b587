#include "game/robots/Spawner.h"

#include <optional>

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Prefab.h"
#include "game/core/Game.h"
#include "game/map/Map.h"
#include "game/map/Step.h"
#include "game/robots/Boss.h"
#include "game/robots/Enemy.h"
#include "game/robots/RobotSounds.h"

namespace game {
namespace {
constexpr float kDropHeight = 4.f;  // spawned robots appear this far above the spawner
constexpr float kStartScale = 0.1f;
constexpr float kGrowSeconds = 1.5f;
constexpr float kLandingSearchMeters = 10.f;
// Under a carrier thrown high: the floor may lie this far below the spawn point.
constexpr float kFarLandingSearchMeters = 50.f;
}  // namespace

void Spawner::Describe(engine::TypeInfo<Spawner>& type) {
    type.Name("Spawner")
        .Base<QVBehaviour>()
        .Field("enemiesToSpawn", &Spawner::enemiesToSpawn)
        .Field("spawnDelay", &Spawner::spawnDelay)
        .Field("firstSpawn", &Spawner::firstSpawn)
        .Field("hardSpawner", &Spawner::hardSpawner)
        .Field("fxSpawn", &Spawner::fxSpawn)
        .Field("animSpawn", &Spawner::animSpawn)
        .Field("spawnFront", &Spawner::spawnFront)
        .Field("spawnLimit", &Spawner::spawnLimit)
        .Field("currentSpawn", &Spawner::currentSpawn)
        .Callable("Spawn", &Spawner::Spawn);
}

bool Spawner::onBoss() const {
    return GetComponent<Boss>() != nullptr;
}

void Spawner::Start() {
    _enemy = engine::Ref<Enemy>(GetComponent<Enemy>());
    _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    spawnDelay += 2;
    if (Game* g = game()) {
        g->onStateChange().AddListener(
            [this](Game::States) {
                const Game* current = game();
                if (current && current->state() == Game::States::Playing) StartSpawning(firstSpawn);
            },
            this);
    }
}

void Spawner::StartSpawning(float firstDelaySeconds) {
    InvokeRepeating("Spawn", firstDelaySeconds, spawnDelay);
}

void Spawner::Spawn() {
    const bool boss = onBoss();
    if (!boss && currentSpawn >= spawnLimit) return;
    RobotSounds::Play(*this, "ElectrikCharge");

    Game* g = game();
    Map* map = g ? g->map() : nullptr;
    Step* current = map ? map->currentStep() : nullptr;
    if (!boss) {
        const Enemy* carrier = _enemy.get();
        const bool playing = g && g->state() == Game::States::Playing;
        if (!carrier || !carrier->isEnemy || !current || carrier->hisStep.get() != current || !playing)
            return;
    }
    if (!map || !current) return;  // nowhere to join
    if (enemiesToSpawn.empty()) {
        if (!_reportedEmpty)
            engine::Log::Error(
                engine::Str("Spawner on \"", gameObject().name, "\" has no robot templates to spawn"));
        _reportedEmpty = true;
        return;
    }

    // carrier animation
    if (_animator) {
        if (animSpawn) {
            _animator->SetTrigger("Spawn");
        } else {
            _animator->SetBool("Walk", false);
            _animator->speed = 5;
        }
    }
    if (fxSpawn) fxSpawn->SetActive(true);

    const auto& prefab = enemiesToSpawn[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(enemiesToSpawn.size())))];
    const int x = RobotSounds::Draw(-7, 6);
    const int z = spawnFront ? RobotSounds::Draw(-6, -3) : RobotSounds::Draw(3, 6);
    const engine::Vector3 origin = transform().position();
    _spawnPos = origin + engine::Vector3(static_cast<float>(x), 0, static_cast<float>(z));
    // A point beside a narrow floor (or inside a wall) would leave the robot off the mesh,
    // where nothing can reach it: it lands on the nearest walkable point instead. A carrier
    // thrown into the air spawns high above the floor: its robot lands under it. Either way
    // on the station's part of the mesh (not across a gap), or it could never reach the avatar.
    if (const auto& mesh = engine::NavigationWorld::Get().navMesh()) {
        std::optional<engine::Vector3> landing = mesh->SamplePosition(_spawnPos, kLandingSearchMeters);
        if (!landing) landing = mesh->SamplePosition(_spawnPos, kFarLandingSearchMeters);
        if (landing)
            if (auto reachable = mesh->ClosestReachable(current->transform().position(), *landing, 0.5f))
                landing = reachable;
        if (landing) _spawnPos = *landing;
    }

    engine::GameObject* spawned = prefab ? SpawnAbove(*prefab, map->transform()) : nullptr;
    if (!spawned) {
        RestoreCarrier();
        return;
    }
    Enemy* robot = spawned->GetComponent<Enemy>();
    if (robot) {
        robot->hisStep = engine::Ref<Step>(current);
        current->enemies.push_back(engine::Ref<Enemy>(robot));
        robot->isEnemy = true;
    }
    engine::Transform& t = spawned->transform();
    t.SetLocalScale(t.localScale() * kStartScale);
    engine::Tweens::DOJump(t, _spawnPos, 3.f, 1, 1.f);
    currentSpawn += 1;

    engine::Ref<engine::GameObject> spawnedRef(spawned);
    // The tween belongs to the spawned robot, which may outlive its carrier (a boss dying
    // while its last spawn grows): the carrier is reached through a handle.
    engine::Ref<Spawner> self(this);
    engine::Tweens::DOScale(t, engine::vec3::one, kGrowSeconds)
        ->OnComplete([self, spawnedRef] {
            engine::GameObject* obj = spawnedRef.get();
            if (!obj) return;
            Spawner* carrier = self.get();
            // a robot switched off while it grew stays off: waking it would leave a hostile robot
            // with a disabled brain in the station, which then never ends
            auto* e = obj->GetComponent<Enemy>();
            if (e && !e->enabled()) {
                if (carrier) carrier->RestoreCarrier();
                return;
            }
            if (auto* own = obj->GetComponent<Spawner>()) own->StartSpawning(own->firstSpawn + 1);
            // a robot thrown while it grew is under physics: its rest rule brings the agent back;
            // one pinned by a power (gravity off) is moved or removed by that power; one on its
            // feet walks from the mesh (set down on it, or out of play when none is near)
            const auto* body = obj->GetComponent<engine::Rigidbody>();
            if (!body || (body->isKinematic && body->useGravity)) {
                if (e && !e->ReturnToMesh()) {
                    if (carrier) carrier->RestoreCarrier();
                    return;
                }
                if (auto* agent = obj->GetComponent<engine::NavMeshAgent>(); agent && !e)
                    agent->SetEnabled(true);
            }
            if (e) {
                if (carrier && carrier->hardSpawner)
                    e->NewState(Enemy::kDanger, 2, 2 * e->baseSpeed(), true, true, true, false, false);
                else
                    e->NewState(Enemy::kHostile, 1, e->baseSpeed(), true, true, true, false, false);
            }
            if (carrier) carrier->RestoreCarrier();
        })
        // a spawned robot removed while it grows must not leave the carrier spinning
        ->OnKill([self] {
            if (Spawner* carrier = self.get()) carrier->RestoreCarrier();
        });
}

engine::GameObject* Spawner::SpawnAbove(const engine::Prefab& prefab, engine::Transform& mapTransform) {
    // The copy is built under an inactive holder so that its agent is off before it first
    // wakes: the robot starts in the air, where an agent would find no mesh.
    engine::GameObject* holder = engine::GameObject::Create("Spawning", &mapTransform);
    holder->SetActive(false);
    engine::GameObject* spawned =
        engine::Instantiate(prefab, transform().position(), transform().rotation(), &holder->transform());
    if (spawned) {
        if (auto* agent = spawned->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
        spawned->transform().SetPosition(transform().position() + engine::vec3::up * kDropHeight);
        spawned->transform().SetParent(&mapTransform, true);
    }
    engine::DestroyImmediate(holder);
    return spawned;
}

void Spawner::RestoreCarrier() {
    if (fxSpawn) fxSpawn->SetActive(false);
    if (_animator) {
        if (!animSpawn) _animator->SetBool("Walk", true);
        _animator->speed = 1;
    }
}

}  // namespace game
