#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Animator;
class GameObject;
class Material;
class NavMeshAgent;
class Prefab;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class Map;
class Step;

// A robot of a map: a figure with a TV screen for a head that walks the navmesh, shows a
// face and a colour on its screen and is in one of six behaviour states (their IDs are
// also its face IDs) or switched off. Hostile robots chase the avatar and their hit loses
// the level; allies chase the nearest hostile robot of their station, or the boss.
class Enemy : public QVBehaviour {
public:
    // Behaviour states; the value indexes ResourcesManager's faces and colors.
    enum StateId { kHostile = 0, kAlly = 1, kNeutral = 2, kStun = 3, kDanger = 4, kDisco = 5 };

    static void Describe(engine::TypeInfo<Enemy>& type);

    // ---- editor data ----
    // Where faces go: each face is made at its pose, as its child.
    engine::Ref<engine::Transform> facePos;
    // The screen's base material; the robot's own copy is found by name at creation.
    std::shared_ptr<engine::Material> screenMatBase;
    // Hits that allied robots must land to destroy this robot.
    int hp = 1;
    // Made at the robot's position when it is destroyed during play.
    std::shared_ptr<const engine::Prefab> fxPuff;
    // The robot fights for the player; set in a template it marks an idle ally (dark and
    // still, outside any station, until StartAlly).
    bool isAlly = false;
    // The robot carries the drum loop.
    bool isSono = false;
    // The station starts the robot in the dangerous state instead of the hostile one.
    bool dangerBase = false;
    // Shown by the disco.
    engine::Ref<engine::GameObject> afroHairCut;
    // The robot takes part in the chase; once set it stays set.
    bool activated = false;

    // ---- run-time properties ----
    // The station the robot belongs to; empty for an idle ally.
    engine::Ref<Step> hisStep;
    // The robot is hostile.
    bool isEnemy = false;
    // The channel swap may act on the robot (StateOff clears it).
    bool canSwap = true;
    // The robot's own rigid body (null before creation).
    engine::Rigidbody* rb() const;

    // ---- state entries (each one NewState with fixed values) ----
    void StateEnemy();    // 0: hostile, base speed, animator 1, activates during play
    void StateAlly();     // 1: ally, speed 2, animator 1.25
    void StateNeutral();  // 2: wanders around its start point, speed 0.5
    void StateStun();     // 3: stands still
    void StateDanger();   // 4: hostile at twice the base speed and animator speed
    void StateDisco();    // 5: ally, speed 3, animator 2

    // Wakes an idle ally into the map's current station as an ally (does nothing when
    // there is no current station).
    void StartAlly();
    // Starts the chase: walks at the avatar.
    void Activation();
    // The ally's choice of target: the boss, or a strictly nearer hostile robot of its
    // station; with neither it roams.
    void GetClosestTarget();

    // ---- reactions (buttons, bonus, powers, boss) ----
    // Switches the robot off: faceless, black screen, thrown up and back under physics,
    // component disabled; it no longer holds back its station.
    void StateOff();
    // Channel swap: squash, faceless and stopped for 0.5 s, then a random state 0..4 other
    // than the current one.
    void RandomChange();
    // Adds to the agent speed and the animator speed (floors 0.25 and 0.15).
    void ChangeSpeed(float speedModifier, float animSpeedModifier);
    // Knock-back along the avatar's facing, with a hit effect at `hitPos`.
    void Repulse(const engine::Vector3& hitPos);
    // Rockets on the rocket spots, then a spinning flight up and an explosion (once per robot).
    void RocketPower();
    // Pulses, leaves a black hole and shrinks away (once per robot).
    void Explode();
    // Free physics on (agent and animator off, body dynamic) or off (walking again).
    void EnableRb(bool on);
    // Pins the robot (agent, animator and gravity off, body kinematic).
    void DisableAll(bool on);
    // The way back from free physics (the rest rule's, also the disco's after a dance in the
    // air): the robot is set down on the walkable point nearest to it from which it can walk to
    // its station (when that point lies more than 2.5 m away: on a crate, beside the floor,
    // across a gap), then walks again. With no walkable point within 25 m it is out of play and
    // is destroyed, as a robot that falls off the map is (false then).
    bool ReturnToMesh();
    // Destroys the robot's object (the destruction rules follow).
    void DestroyEnemy();
    // Disco face and colour, and the afro hair.
    void DiscoTv();
    // Stops the robot for 3 s under ice (true) or a shock (false).
    void Freeze(bool freeze);
    // Shock wave: freezes (shock) every other robot within 10 units.
    void ShockWave();
    // Five channel swaps, one per second.
    void SpawpChannel();
    // Slides back 5 units in 1 s.
    void Rewind();
    // Sets the agent speed and the animator speed.
    void SetSpeed(float speedModifier, float animSpeedModifier);

    // The state entered last (its ID).
    int lastState() const { return _lastR; }
    // The template's agent speed, read at creation.
    float baseSpeed() const { return _baseSpeed; }
    // What the robot runs at and hits, if anything.
    engine::Transform* target() const;
    // The face instance on the screen, or null.
    engine::GameObject* actualFace() const;
    // The robot's own copy of the screen material, or null.
    const std::shared_ptr<engine::Material>& screenMaterial() const { return _screenMat; }

    // The state switch, public for the spawner that sets up its robots with it.
    void NewState(int ID, float animatorSpeed, float speed, bool enemy, bool walk, bool activation,
                  bool roaming, bool ally);

    // Called by the attack animation at the moment of the hit.
    void Damage();

    // Attack range, world units.
    static constexpr float kRange = 4;
    // Roaming half-width, world units.
    static constexpr float kWalkRadius = 10;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnDestroyNotQuitting() override;

private:
    void ChangeFace(int ID);
    void Targeting(engine::Transform* newTarget);
    void Attack();
    void GetNewTarget();
    void Roaming();
    engine::Routine Rocket(int dir, float time, std::function<void()> onComplete);
    int GetRandomFace(int maxRandom, int LastRandom);
    void PlayVoice(int ID);
    bool IsPlaying() const;
    Map* CurrentMap() const;
    engine::Transform* AvatarTransform() const;
    engine::Transform* MapTransform() const;
    void StopFlyLoop();
    // Rockets in flight share one looping "Flyloop"; the last one to end pauses it.
    static int& RocketsFlying();
    // Guarded agent calls: nothing when the agent is disabled or off the mesh.
    bool AgentReady() const;
    void SetDestinationSafe(const engine::Vector3& point);
    // Neither under free physics (a thrown robot's agent waits for the rest rule) nor pinned
    // (the pinning power moves or removes it).
    bool WalksOnFoot() const;

    std::shared_ptr<engine::Material> _screenMat;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _actualFace;
    engine::Vector3 _startPos{0, 0, 0};
    float _baseSpeed = 0;
    engine::Ref<engine::Transform> _target;
    bool _stop = false;
    bool _isAttacking = false;
    float _delayEnableRb = 0;
    bool _rocketStarted = false;
    bool _exploding = false;
    bool _flyLoopPlaying = false;
    // Reaction templates and anchors (editor data).
    std::shared_ptr<const engine::Prefab> _rocketPrefab;
    std::vector<engine::Ref<engine::Transform>> _rocketSpot;
    std::shared_ptr<const engine::Prefab> _rocketFx;
    std::shared_ptr<const engine::Prefab> _hitFx;
    std::shared_ptr<const engine::Prefab> _prefBlackHole;
    engine::Ref<engine::Transform> _spotBlackHole;
    engine::Ref<engine::GameObject> fxIce;
    engine::Ref<engine::GameObject> fxShock;
    engine::Ref<engine::GameObject> fxShockwave;
    int _lastR = -1;
};

}  // namespace game
