/*
 * Drives one robot through its states, its chase and its end. State methods such as StateEnemy go
 * through NewState, which sets the face, side, speeds and the robot's place in its station's
 * enemies list. During play Update sends an activated hostile robot after the avatar and an ally
 * after its own target; Targeting starts an attack in range, and Damage deals the hit and allows
 * the next one. LateUpdate returns a thrown robot to the mesh once it has come to rest. On
 * destruction the robot leaves the station's list before the station is checked again.
 */
#include "game/robots/Enemy.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Prefab.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/ResourcesManager.h"
#include "game/map/Map.h"
#include "game/map/Step.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/robots/Boss.h"
#include "game/robots/RobotSounds.h"

namespace game {
namespace {

using engine::Vector3;

// How far a destination may lie from the mesh and still be walked toward (the nearest
// mesh point is used): roaming points and avatars beyond the mesh edge.
constexpr float kDestinationSearchMeters = 25.f;
// Beyond this distance from the mesh an agent could not place itself (the navigation
// world's placement search is 3 m).
constexpr float kMeshSnapMeters = 2.5f;
constexpr float kRestSpeed = 0.2f;      // units per second
constexpr float kRestSeconds = 2.f;     // at rest this long before walking again
constexpr float kFallOutHeight = -4.f;  // world height below which a robot is removed

}  // namespace

void Enemy::Describe(engine::TypeInfo<Enemy>& type) {
    type.Name("Enemy")
        .Base<QVBehaviour>()
        .Field("facePos", &Enemy::facePos)
        .Field("screenMatBase", &Enemy::screenMatBase)
        .Field("hp", &Enemy::hp)
        .Field("fxPuff", &Enemy::fxPuff)
        .Field("isAlly", &Enemy::isAlly)
        .Field("isSono", &Enemy::isSono)
        .Field("dangerBase", &Enemy::dangerBase)
        .Field("afroHairCut", &Enemy::afroHairCut)
        .Field("activated", &Enemy::activated, {{"readOnly", "true"}})
        .Field("_rocketPrefab", &Enemy::_rocketPrefab)
        .Field("_rocketSpot", &Enemy::_rocketSpot)
        .Field("_rocketFx", &Enemy::_rocketFx)
        .Field("_hitFx", &Enemy::_hitFx)
        .Field("_prefBlackHole", &Enemy::_prefBlackHole)
        .Field("_spotBlackHole", &Enemy::_spotBlackHole)
        .Field("fxIce", &Enemy::fxIce)
        .Field("fxShock", &Enemy::fxShock)
        .Field("fxShockwave", &Enemy::fxShockwave)
        .Callable("StateEnemy", &Enemy::StateEnemy)
        .Callable("StateAlly", &Enemy::StateAlly)
        .Callable("StateNeutral", &Enemy::StateNeutral)
        .Callable("StateStun", &Enemy::StateStun)
        .Callable("StateDanger", &Enemy::StateDanger)
        .Callable("StateDisco", &Enemy::StateDisco)
        .Callable("StateOff", &Enemy::StateOff)
        .Callable("StartAlly", &Enemy::StartAlly)
        .Callable("Activation", &Enemy::Activation)
        .Callable("GetClosestTarget", &Enemy::GetClosestTarget)
        .Callable("RandomChange", &Enemy::RandomChange)
        .Callable("RocketPower", &Enemy::RocketPower)
        .Callable("Explode", &Enemy::Explode)
        .Callable("DestroyEnemy", &Enemy::DestroyEnemy)
        .Callable("DiscoTv", &Enemy::DiscoTv)
        .Callable("ShockWave", &Enemy::ShockWave)
        .Callable("SpawpChannel", &Enemy::SpawpChannel)
        .Callable("Rewind", &Enemy::Rewind)
        .Callable("Roaming", &Enemy::Roaming)
        .Callable("Damage", &Enemy::Damage);
}

engine::Rigidbody* Enemy::rb() const {
    return _rb.get();
}
engine::Transform* Enemy::target() const {
    return _target.get();
}
engine::GameObject* Enemy::actualFace() const {
    return _actualFace.get();
}

bool Enemy::IsPlaying() const {
    const Game* g = game();
    return g && g->state() == Game::States::Playing;
}

Map* Enemy::CurrentMap() const {
    const Game* g = game();
    return g ? g->map() : nullptr;
}

// Null when there is no player or the player has no character, so callers test it before using the
// position.
engine::Transform* Enemy::AvatarTransform() const {
    const Player* p = player();
    return p && p->character ? &p->character->transform() : nullptr;
}

// ---------------------------------------------------------------- creation

void Enemy::Awake() {
    QVBehaviour::Awake();
    _agent = engine::Ref<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
    _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    _rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    // Roaming picks its points around this spot, however far the robot has walked since.
    _startPos = transform().position();
    // Read before any state changes the agent's speed; the hostile and danger speeds are 1 and 2
    // times this value.
    _baseSpeed = _agent ? _agent->speed : 0.f;

    if (auto* renderer = GetComponentInChildren<engine::Renderer>(); renderer && screenMatBase) {
        // Finds the renderer's own copy of the screen material by name, so a base "Screen" matches
        // "Screen (Instance)". ChangeFace recolours that copy; with no match _screenMat stays null
        // and the tint is skipped.
        const std::string wanted = screenMatBase->name + " (Instance)";
        for (const auto& material : renderer->materials())
            if (material && material->name == wanted) _screenMat = material;
    }

    if (isAlly) {  // an idle ally: dark and still until StartAlly
        if (_animator) _animator->speed = 0;
        if (_screenMat) _screenMat->color = engine::Color::Black();
        // While the agent is disabled, Targeting and SetDestinationSafe return early, so nothing
        // can make the robot walk.
        if (_agent) _agent->SetEnabled(false);
    }
}

// ---------------------------------------------------------------- states

void Enemy::StateEnemy() {
    // After the ID come the animator speed and the agent speed, then the flags enemy, walk,
    // activation, roaming and ally, in that order.
    NewState(kHostile, 1, _baseSpeed, true, true, true, false, false);
}
void Enemy::StateAlly() {
    NewState(kAlly, 1.25f, 2, false, true, false, false, true);
}
void Enemy::StateNeutral() {
    NewState(kNeutral, 1, 0.5f, false, true, false, true, false);
}
void Enemy::StateStun() {
    // Speed 0 holds it in place, and being neither enemy nor ally it gets no target from Update.
    NewState(kStun, 1, 0, false, false, false, false, false);
}
void Enemy::StateDanger() {
    // Still an enemy, so it stays in the station's list and chases the avatar at twice its
    // template speed.
    NewState(kDanger, 2, 2 * _baseSpeed, true, true, true, false, false);
}
void Enemy::StateDisco() {
    // Counts as an ally, so Update sends it after hostile robots, at 3 where a plain ally walks at
    // 2.
    NewState(kDisco, 2, 3, false, true, false, false, true);
}

void Enemy::NewState(int ID, float animatorSpeed, float speed, bool enemy, bool walk, bool activation,
                     bool roaming, bool ally) {
    // The ID is captured by value, so the delayed voice belongs to this change even if another
    // state follows within the 0.3 s.
    if (gameObject().activeInHierarchy()) InvokeCallback(0.3f, [this, ID] { PlayVoice(ID); });
    _lastR = ID;
    ChangeFace(ID);
    isAlly = ally;
    isEnemy = enemy;
    if (_animator) _animator->SetBool("Walk", walk);
    // Outside play a hostile state does not activate the robot; it then stands until Activation is
    // called separately.
    if (activation && IsPlaying()) Activation();
    if (roaming) Roaming();
    if (_animator) _animator->speed = animatorSpeed;
    if (_agent) _agent->speed = speed;
    if (Step* step = hisStep.get()) {
        // Runs with the new side already set, but with the list as it stood before the change
        // below.
        step->CheckEndStep();
        // Only during play, and only while the list still holds someone: robots set up
        // before play, and a list that has emptied, are left as they are.
        if (IsPlaying() && !step->enemies.empty()) {
            auto& list = step->enemies;
            auto self =
                std::find_if(list.begin(), list.end(), [this](const auto& e) { return e.get() == this; });
            if (!isEnemy) {
                // self is not used after this erase, which can invalidate it.
                std::erase_if(list, [this](const auto& e) { return e.get() == this; });
            } else if (self == list.end()) {
                // The search above keeps a robot that enters a hostile state twice from being
                // listed twice.
                list.push_back(engine::Ref<Enemy>(this));
            }
        }
    }
}

void Enemy::PlayVoice(int ID) {
    switch (ID) {
        case kAlly:
            RobotSounds::Play(*this, "RobotHappy");
            break;
        case kNeutral:
        case kStun:
            RobotSounds::Play(*this, "RobotStun");
            break;
        case kDanger:
            RobotSounds::Play(*this, "RobotKiller");
            break;
        // Other states, hostile and disco among them, have no voice.
        default:
            break;
    }
}

void Enemy::ChangeFace(int ID) {
    if (IsPlaying()) RobotSounds::Play(*this, "TvGreyness");
    // The old face goes before a new one is looked up, so an ID without an entry in faces leaves
    // the robot with no face.
    if (engine::GameObject* face = _actualFace.get()) engine::Destroy(face);
    _actualFace.reset();
    const ResourcesManager* rm = resourcesManager();
    if (!rm) return;
    // The ID indexes both colors and faces. Each is bounds-checked on its own, so a state may have
    // a colour and no face.
    if (_screenMat && ID >= 0 && static_cast<size_t>(ID) < rm->colors.size())
        _screenMat->color = rm->colors[static_cast<size_t>(ID)];
    if (facePos && ID >= 0 && static_cast<size_t>(ID) < rm->faces.size() &&
        rm->faces[static_cast<size_t>(ID)]) {
        engine::Transform& at = *facePos;
        _actualFace = engine::Ref<engine::GameObject>(
            engine::Instantiate(*rm->faces[static_cast<size_t>(ID)], at.position(), at.rotation(), &at));
    }
}

void Enemy::StartAlly() {
    Map* map = CurrentMap();
    Step* step = map ? map->currentStep() : nullptr;
    if (!step) return;  // no station to wake into
    activated = true;
    if (_agent) _agent->SetEnabled(true);
    // Set before NewState, which checks this station and updates its list through hisStep.
    hisStep = engine::Ref<Step>(step);
    NewState(kAlly, 1.25f, 2, false, true, false, false, true);
}

void Enemy::Activation() {
    activated = true;
    if (engine::Transform* avatar = AvatarTransform()) SetDestinationSafe(avatar->position());
    if (_animator) _animator->SetBool("Walk", true);
}

// ---------------------------------------------------------------- chase

void Enemy::Update() {
    if (!IsPlaying() || !activated) return;
    if (isEnemy) {
        // Repeated each frame, so the destination follows the avatar as it moves.
        if (engine::Transform* avatar = AvatarTransform()) Targeting(avatar);
    } else if (isAlly && !_stop) {
        GetNewTarget();
    }
}

bool Enemy::AgentReady() const {
    return _agent && _agent->enabled() && _agent->isOnNavMesh();
}

// Walks toward the mesh point nearest to the given one. If none lies within the search distance,
// the agent keeps its earlier destination; with no mesh loaded, the point is passed on as it is.
void Enemy::SetDestinationSafe(const Vector3& point) {
    if (!AgentReady()) return;
    Vector3 destination = point;
    if (const auto& mesh = engine::NavigationWorld::Get().navMesh()) {
        auto onMesh = mesh->SamplePosition(point, kDestinationSearchMeters);
        if (!onMesh) return;
        destination = *onMesh;
    }
    _agent->SetDestination(destination);
}

void Enemy::Targeting(engine::Transform* newTarget) {
    if (!_agent || !_agent->enabled() || !newTarget) return;
    _target = engine::Ref<engine::Transform>(newTarget);
    SetDestinationSafe(newTarget->position());
    // _isAttacking stays set until Damage clears it, so a target that remains in range starts one
    // attack at a time and not one per frame.
    if (glm::distance(transform().position(), newTarget->position()) < kRange && !_isAttacking) {
        _isAttacking = true;
        Attack();
    }
}

void Enemy::Attack() {
    // Only fires the animation trigger; the hit itself is dealt by Damage, which Describe exposes
    // as a callable.
    if (_animator) _animator->SetTrigger("Attack");
}

// Tries in order the target already held, the closest hostile robot of the station, a living boss,
// and at last roaming.
void Enemy::GetNewTarget() {
    engine::Transform* avatar = AvatarTransform();
    // The avatar can be left over as target from a time when this robot was hostile, and an ally
    // must not go on chasing it.
    if (_target && _target.get() != avatar) {
        Targeting(_target.get());
        return;
    }
    if (hisStep && !hisStep->enemies.empty()) {
        GetClosestTarget();
        return;
    }
    Map* map = CurrentMap();
    if (!isEnemy && map && map->boss && !map->boss->isDead()) {
        // Only noted here; the next Update finds it as the held target and starts walking.
        _target = engine::Ref<engine::Transform>(&map->boss->transform());
        return;
    }
    // Keeps Update from searching again; from here the walking is left to Roaming's own chain of
    // delayed calls.
    _stop = true;
    Roaming();
}

void Enemy::GetClosestTarget() {
    const Vector3 here = transform().position();
    float best = 100000.f;
    engine::Transform* candidate = nullptr;
    Map* map = CurrentMap();
    // A living boss is the first candidate, and a robot replaces it only by being nearer: with the
    // boss at 6 m and robots at 8 m and 5 m, the one at 5 m is chosen.
    if (map && map->boss && !map->boss->isDead()) {
        candidate = &map->boss->transform();
        best = glm::distance(here, candidate->position());
    }
    if (Step* step = hisStep.get()) {
        for (const auto& ref : step->enemies) {
            Enemy* other = ref.get();
            // Entries are skipped when they are dead, this robot itself or not hostile, since the
            // list is not updated on state changes outside play.
            if (!other || other == this || !other->isEnemy) continue;
            const float d = glm::distance(here, other->transform().position());
            if (d < best) {
                best = d;
                candidate = &other->transform();
            }
        }
    }
    if (candidate)
        Targeting(candidate);
    else
        Roaming();
}

void Enemy::Roaming() {
    // An enemy or a robot with a disabled agent skips the walk but still renews the call below, so
    // it can roam once that changes.
    if (_agent && _agent->enabled() && !isEnemy) {
        // A point in a square around the start position, up to kWalkRadius to each side and at the
        // start height.
        const Vector3 offset(engine::Random::Range(-kWalkRadius, kWalkRadius), 0,
                             engine::Random::Range(-kWalkRadius, kWalkRadius));
        SetDestinationSafe(_startPos + offset);
    }
    // one chain per robot: a new start replaces the pending call
    CancelInvoke("Roaming");
    Invoke("Roaming", static_cast<float>(RobotSounds::Draw(3, 5)));
}

void Enemy::Damage() {
    // A hostile robot's hit loses the game outright; _target matters only for the hits of other
    // robots.
    if (isEnemy) {
        _isAttacking = false;
        RobotSounds::HeavyImpact(*this);
        if (Game* g = game()) g->Lose();
        return;
    }
    if (engine::Transform* t = _target.get()) {
        if (auto* victim = t->GetComponent<Enemy>()) {
            victim->hp -= 1;
            RobotSounds::Play(*this, "Punch" + std::to_string(RobotSounds::Draw(1, 3)));
            if (victim->hp <= 0) {
                RobotSounds::Play(*this, "DeathRobot" + std::to_string(RobotSounds::Draw(1, 8)));
                engine::Destroy(&victim->gameObject());
                // Dropped at once, so an ally's next Update looks for someone else and does not
                // chase the destroyed robot.
                _target.reset();
            }
        } else if (auto* boss = t->GetComponent<Boss>()) {
            boss->TakeDamage();
        }
    }
    // Cleared even when the target has vanished in the meantime, or Targeting would never start
    // another attack.
    _isAttacking = false;
}

// ---------------------------------------------------------------- after the frame

void Enemy::LateUpdate() {
    if (transform().position().y < kFallOutHeight) engine::Destroy(&gameObject());
    engine::Rigidbody* body = _rb.get();
    if (!body) return;
    // A body that is not kinematic is moved by physics; a kinematic one keeps the rest timer at
    // zero.
    const bool free = !body->isKinematic;
    const bool still = glm::length(body->velocity()) < kRestSpeed;
    // The rest must be unbroken: after 1.5 s below kRestSpeed, a single faster frame starts the
    // count again from 0.
    if (free && still && _delayEnableRb > kRestSeconds) {
        ReturnToMesh();
        _delayEnableRb = 0;
    } else if (free && still) {
        _delayEnableRb += engine::Time::deltaTime();
    } else {
        _delayEnableRb = 0;
    }
}

// Returns true when the robot has been handed back to walking, false when it was destroyed for
// lack of any mesh point in reach.
bool Enemy::ReturnToMesh() {
    // A robot that came to rest away from the mesh (on a box, beside the floor) is set down
    // on the nearest walkable point, or its agent could never walk again; one that landed on
    // a part of the mesh its station cannot be walked to from (across a gap) comes back to the
    // station's part, or it would hold its station open for good.
    if (const auto& mesh = engine::NavigationWorld::Get().navMesh()) {
        const Vector3 here = transform().position();
        std::optional<Vector3> landing = mesh->SamplePosition(here, kDestinationSearchMeters);
        if (!landing) {
            // Nowhere within reach to walk again (thrown far off, held up in the air): out of
            // play, as a robot that falls off the map is.
            engine::Destroy(&gameObject());
            return false;
        }
        // If no reachable point is found, the nearest mesh point from above stands.
        if (const Step* step = hisStep.get())
            if (auto reachable =
                    mesh->ClosestReachable(step->transform().position(), *landing, kMeshSnapMeters))
                landing = reachable;
        // Small gaps are left for the agent to close when it is placed: a robot 1 m off stays put,
        // one 4 m off is moved.
        if (glm::distance(*landing, here) > kMeshSnapMeters) transform().SetPosition(*landing);
    }
    // Done after the move, so the robot is already close to the mesh when physics lets go of it;
    // without a mesh this step still runs.
    EnableRb(false);
    return true;
}

// ---------------------------------------------------------------- destruction

void Enemy::OnDisable() {
    // routines stop with the object's deactivation: a rocket flight ends early
    if (!gameObject().activeInHierarchy()) StopFlyLoop();
}

void Enemy::OnDestroy() {
    // the shared loop's count must drop even while the application quits
    StopFlyLoop();
    QVBehaviour::OnDestroy();
}

void Enemy::OnDestroyNotQuitting() {
    // Outside play a robot vanishes with no puff and no station check.
    if (!IsPlaying()) return;
    if (Player* p = player()) p->TestLoseTarget(this);
    if (Map* map = CurrentMap(); map && fxPuff)
        engine::Instantiate(*fxPuff, transform().position(), map->transform().rotation(), &map->transform());
    if (Step* step = hisStep.get()) {
        // The raw pointer is compared because a Ref to a robot being destroyed may already read as
        // empty; the second test clears out other dead entries.
        std::erase_if(step->enemies, [this](const auto& e) { return e.RawPointer() == this || !e; });
        // Must follow the removal, so that the check finds the list without this robot.
        step->CheckEndStep();
    }
}

// One count shared by all robots, created at 0 on first use and returned by reference so callers
// can change it.
int& Enemy::RocketsFlying() {
    static int flying = 0;
    return flying;
}

void Enemy::StopFlyLoop() {
    // Deactivation and destruction can both lead here; the flag takes this robot off the shared
    // count only once.
    if (!_flyLoopPlaying) return;
    _flyLoopPlaying = false;
    // With two loops counted, the first stop leaves 1 and the sound goes on; the second reaches 0
    // and pauses it. The reset below keeps the count from going negative.
    if (--RocketsFlying() <= 0) {
        RocketsFlying() = 0;
        RobotSounds::Pause(*this, "Flyloop");
    }
}

}  // namespace game
