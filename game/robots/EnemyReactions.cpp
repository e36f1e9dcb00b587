// Enemy's reactions to the remote's buttons, the bonus and the powers: switch-off, channel
// swap, speed changes, knock-back, rocket, explosion and the physics switches.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Prefab.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/ResourcesManager.h"
#include "game/map/Map.h"
#include "game/map/Step.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/robots/Enemy.h"
#include "game/robots/RobotSounds.h"

namespace game {
namespace {
using engine::Vector3;
// Indexed by state ID, so the order must stay that of StateId 0 to 4: RandomChange passes the
// drawn state's name to Invoke, and StateOff cancels every one of these names.
constexpr const char* kStateEntryNames[] = {"StateEnemy", "StateAlly", "StateNeutral", "StateStun",
                                            "StateDanger"};
constexpr int kSwappableStates = 5;  // 0 to 4: the disco is never drawn
}  // namespace

// Parent for the effects and the black hole, so that they hang on the map and not on a robot about
// to be destroyed; null without a current map.
engine::Transform* Enemy::MapTransform() const {
    Map* map = CurrentMap();
    return map ? &map->transform() : nullptr;
}

void Enemy::StateOff() {
    canSwap = false;
    if (engine::GameObject* face = _actualFace.get()) engine::Destroy(face);
    _actualFace.reset();
    isEnemy = false;
    // a swap still pending would wake the robot again
    for (const char* entry : kStateEntryNames) CancelInvoke(entry);
    if (_screenMat) {
        RobotSounds::Play(*this, "SwitchOffTv1");
        _screenMat->color = engine::Color::Black();
    }
    if (_agent) _agent->SetEnabled(false);
    // Must come before the force below, since a kinematic body ignores forces. It also turns the
    // animator off, which is why the animator is enabled again next.
    EnableRb(true);
    // Enabling the animator clears its triggers, so the switch-off is asked for after it;
    // the walk is dropped so that the robot stays in its Off pose.
    if (_animator) {
        _animator->SetEnabled(true);
        _animator->SetBool("Walk", false);
        _animator->SetTrigger("Off");
    }
    if (engine::Rigidbody* body = _rb.get()) {
        const int back = engine::Random::Range(50, 10);  // 11 to 50
        body->AddForce(transform().up() * 100.f - transform().forward() * static_cast<float>(back));
    }
    SetEnabled(false);
    // Comes last, when isEnemy is already false and the component disabled, so that the station's
    // check meets the robot in its final condition.
    if (Step* step = hisStep.get()) step->CheckEndStep();
}

void Enemy::RandomChange() {
    if (!canSwap) return;
    if (engine::GameObject* face = _actualFace.get()) engine::Destroy(face);
    _actualFace.reset();
    // Two yoyo loops of 0.15 s go down to 0.9 and back, so the squash is over after 0.3 s, before
    // the new state comes at 0.5 s.
    engine::Tweens::DOScale(transform(), 0.9f, 0.15f)->SetLoops(2, engine::LoopType::Yoyo);
    if (_animator) _animator->SetTrigger("Swap");
    if (_agent) _agent->speed = 0;
    // Drops the entry of an earlier swap that is still waiting; otherwise two swaps in quick
    // succession would enter two states.
    CancelInvoke();
    // the swap clip replaces a running attack, whose hit will not come
    _isAttacking = false;

    const ResourcesManager* rm = resourcesManager();
    const int faceCount = rm ? static_cast<int>(rm->faces.size()) : kSwappableStates + 1;
    // The last face is left out of the draw, and the cap holds when there are more: 6 faces give
    // min(4, 4) = 4, while 4 faces give min(2, 4) = 2, so states 0 to 2.
    const int highest = std::min(faceCount - 2, kSwappableStates - 1);
    std::vector<int> candidates;
    for (int state = 0; state <= highest; ++state)
        if (state != _lastR) candidates.push_back(state);
    if (candidates.empty()) return;
    // Drawing from a list without the current state needs no retry. With _lastR = 2 the list is 0,
    // 1, 3, 4, and a drawn index of 2 gives state 3.
    const int r =
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    Invoke(kStateEntryNames[r], 0.5f);
}

// The modifiers are added, and the floors keep slowed robots moving: an agent speed of 0.5 changed
// by -1 would be -0.5 and becomes 0.25.
void Enemy::ChangeSpeed(float speedModifier, float animSpeedModifier) {
    if (_agent) _agent->speed = std::max(0.25f, _agent->speed + speedModifier);
    if (_animator) _animator->speed = std::max(0.15f, _animator->speed + animSpeedModifier);
}

// Unlike ChangeSpeed this replaces both values and applies no floor, so 0 brings the robot to a
// halt.
void Enemy::SetSpeed(float speedModifier, float animSpeedModifier) {
    if (_agent) _agent->speed = speedModifier;
    if (_animator) _animator->speed = animSpeedModifier;
}

void Enemy::Repulse(const Vector3& hitPos) {
    // The body has to be dynamic before the impulse below, or the push would have no effect.
    EnableRb(true);
    RobotSounds::Play(*this, "Punch" + std::to_string(RobotSounds::Draw(1, 3)));
    RobotSounds::Play(*this, "WhooshWind", 0.25f);
    if (_hitFx) engine::Instantiate(*_hitFx, hitPos, engine::Quaternion(1, 0, 0, 0), MapTransform());
    const Player* p = player();
    if (engine::Rigidbody* body = _rb.get(); body && p && p->character) {
        const Vector3 push = p->character->transform().forward() * 20.f;
        // The impulse acts half a unit up from the robot's origin, not at its centre of mass, so
        // it can tip the robot as well as push it.
        body->AddForceAtPosition(push, transform().position() + transform().up() * 0.5f,
                                 engine::ForceMode::Impulse);
    }
}

void Enemy::RocketPower() {
    if (_rocketStarted) return;  // one flight per robot
    _rocketStarted = true;
    for (const auto& spot : _rocketSpot) {
        if (!spot || !_rocketPrefab) continue;
        if (engine::GameObject* rocket = engine::Instantiate(*_rocketPrefab, spot.get())) {
            rocket->transform().SetLocalScale(engine::vec3::zero);
            engine::Tweens::DOScale(rocket->transform(), 1.f, 0.3f);
        }
    }
    // The flight writes the transform directly, and an active agent would keep pulling the robot
    // back to the mesh.
    if (_agent) _agent->SetEnabled(false);
    // The wait of 0.4 s lets the rockets finish their 0.3 s growth before the robot takes off.
    InvokeCallback(0.4f, [this] {
        const int dir = RobotSounds::Draw(-1, 1);
        const float seconds = engine::Random::Range(2.f, 4.f);
        StartCoroutine(Rocket(dir, seconds, [this] {
            RobotSounds::Play(*this, "DeathRobot" + std::to_string(RobotSounds::Draw(1, 8)), 0.75f);
            engine::Destroy(&gameObject());
        }));
    });
}

engine::Routine Enemy::Rocket(int dir, float time, std::function<void()> onComplete) {
    RobotSounds::PlayLoop(*this, "Flyloop", 1.f, engine::Random::Range(1.f, 1.2f));
    // The flag keeps a robot from entering the shared count twice; a surplus entry would keep the
    // loop playing after the last flight.
    if (!_flyLoopPlaying) {
        _flyLoopPlaying = true;
        ++RocketsFlying();
    }
    // The caller draws -1, 0 or 1. A 0 would cancel the spin, so it counts as -1, which makes that
    // direction the result of two of the three draws.
    if (dir == 0) dir = -1;
    float t = 0;
    while (t < time) {
        const float dt = engine::Time::deltaTime();
        t += dt;
        engine::Transform& self = transform();
        // The spin speeds up with t / time, from nothing to 360 degrees per second, so a 2 s
        // flight makes about one full turn and a 4 s flight about two.
        self.RotateAround(self.position(), self.forward(), (t / time) * dt * 360.f * static_cast<float>(dir));
        // Moves along the robot's own up axis at 20 units per second. The spin tilts that axis, so
        // the path curls and is no straight climb.
        self.SetPosition(self.position() + self.up() * (20.f * dt));
        co_await engine::WaitForEndOfFrame();
    }
    if (_rocketFx)
        engine::Instantiate(*_rocketFx, transform().position(), engine::Quaternion(1, 0, 0, 0),
                            MapTransform());
    if (onComplete) onComplete();
    RobotSounds::SoftImpact(*this);
    StopFlyLoop();
    RobotSounds::Play(*this, "Explosion");
}

void Enemy::Explode() {
    if (_exploding) return;  // one black hole per robot
    _exploding = true;
    RobotSounds::Play(*this, "CreateHole");
    // Eight yoyo loops of 0.25 s take 2 s, and the even number ends the pulse at the starting
    // scale. With the 1 s shrink below, the robot is gone about 3 s after the call.
    engine::Tweens::DOScale(transform(), 1.3f, 0.25f)
        ->SetLoops(8, engine::LoopType::Yoyo)
        ->OnComplete([this] {
            EnableRb(true);
            if (_prefBlackHole) {
                const Vector3 at = _spotBlackHole ? _spotBlackHole->position() : transform().position();
                if (engine::GameObject* hole = engine::Instantiate(
                        *_prefBlackHole, at, engine::Quaternion(1, 0, 0, 0), MapTransform())) {
                    // The hole grows from nothing to full size in 1 s, the same time the robot
                    // takes to shrink.
                    hole->transform().SetLocalScale(engine::vec3::zero);
                    engine::Tweens::DOScale(hole->transform(), 1.f, 1.f);
                }
            }
            engine::Tweens::DOScale(transform(), 0.01f, 1.f)->OnComplete([this] {
                engine::Destroy(&gameObject());
            });
        });
}

// Agent and animator are switched opposite to the physics, so that they don't fight over the
// transform. Gravity is left as it is, because WalksOnFoot reads it to recognise a pinned robot.
void Enemy::EnableRb(bool on) {
    if (on) _isAttacking = false;  // the attack clip stops with the animator: its hit never comes
    if (_agent) _agent->SetEnabled(!on);
    if (_animator) _animator->SetEnabled(!on);
    if (_rb) _rb->isKinematic = !on;
}

void Enemy::DisableAll(bool on) {
    if (on) _isAttacking = false;
    if (_agent) _agent->SetEnabled(!on);
    if (_animator) _animator->SetEnabled(!on);
    if (_rb) {
        _rb->useGravity = !on;
        _rb->isKinematic = on;
    }
}

// Reads the robot's condition from two body flags: kinematic with gravity is on foot, not
// kinematic is thrown, kinematic without gravity is pinned by DisableAll. A robot without a body
// counts as on foot.
bool Enemy::WalksOnFoot() const {
    return !_rb || (_rb->isKinematic && _rb->useGravity);
}

void Enemy::DestroyEnemy() {
    engine::Destroy(&gameObject());
}

void Enemy::DiscoTv() {
    ChangeFace(kDisco);
    if (afroHairCut) afroHairCut->SetActive(true);
}

void Enemy::Freeze(bool freeze) {
    if (_agent) _agent->SetEnabled(false);
    const float animSpeed = _animator ? _animator->speed : 1.f;
    if (_animator) _animator->speed = 0;
    if (engine::GameObject* fx = (freeze ? fxIce : fxShock).get()) fx->SetActive(true);
    InvokeCallback(3.f, [this, animSpeed] {
        // The robot may have been thrown or pinned during the 3 s. Its agent then stays off here,
        // as enabling it would take the robot out of the physics or the power that holds it.
        if (_agent && WalksOnFoot()) _agent->SetEnabled(true);
        if (_animator) _animator->speed = animSpeed;
    });
}

void Enemy::ShockWave() {
    if (fxShockwave) fxShockwave->SetActive(true);
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), 10.f)) {
        // The collider hit may sit on a child of the robot, so the search goes up the parents.
        // Colliders that belong to no robot give null, and the sender's own are passed over.
        Enemy* other = collider->GetComponentInParent<Enemy>();
        if (other && other != this) other->Freeze(false);
    }
}

void Enemy::SpawpChannel() {
    // The delays are 0, 1, 2, 3 and 4 s, longer apart than the 0.5 s a swap needs to enter its
    // state.
    for (int i = 0; i < 5; ++i) InvokeCallback(static_cast<float>(i), [this] { RandomChange(); });
}

void Enemy::Rewind() {
    if (_agent) _agent->SetEnabled(false);
    // The goal is fixed once at the start: a robot at (0, 0, 0) facing +z slides to (0, 0, -5).
    // The agent is off meanwhile so that it doesn't work against the tween.
    const Vector3 back = transform().position() - transform().forward() * 5.f;
    engine::Tweens::DOMove(transform(), back, 1.f)->OnComplete([this] {
        if (_agent && WalksOnFoot()) _agent->SetEnabled(true);
    });
}

int Enemy::GetRandomFace(int maxRandom, int LastRandom) {
    // With a single value equal to LastRandom the loop below would never end, so such a range
    // returns 0 at once.
    if (maxRandom <= 1) return 0;
    int r = engine::Random::Range(0, maxRandom);
    while (r == LastRandom) r = engine::Random::Range(0, maxRandom);
    return r;
}

}  // namespace game
