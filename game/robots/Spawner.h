#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Animator;
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace game {

class Enemy;

// On a robot or on the boss: once play has started, periodically drops new robots in
// next to itself; they join the current station and hunt the avatar. On a robot it works
// while the robot is hostile at the current station and makes at most spawnLimit robots;
// on the boss it has no conditions and no limit.
class Spawner : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<Spawner>& type);

    // One template is drawn per spawn; an empty list spawns nothing (one error line).
    std::vector<std::shared_ptr<const engine::Prefab>> enemiesToSpawn;
    // Seconds between spawns; 2 s are added on the first frame.
    float spawnDelay = 5;
    // Seconds from the start of play to the first spawn.
    float firstSpawn = 3;
    // Spawned robots start dangerous instead of hostile.
    bool hardSpawner = false;
    // Shown while a robot is being spawned.
    engine::Ref<engine::GameObject> fxSpawn;
    // The carrier plays the trigger "Spawn"; otherwise it stops walking and runs its
    // animator at speed 5 while spawning.
    bool animSpawn = false;
    // Landing points on the negative world z side instead of the positive.
    bool spawnFront = false;

    float spawnLimit = 3;
    float currentSpawn = 0;

    // Starts the repeating spawn (used for a spawner that arrives on a spawned robot).
    void StartSpawning(float firstDelaySeconds);
    // The landing point of the last spawn.
    const engine::Vector3& spawnPos() const { return _spawnPos; }
    // The spawner stands on a boss.
    bool onBoss() const;

protected:
    void Start() override;

private:
    void Spawn();
    // An instance of `prefab` 4 units above the spawner, under the map, its agent off.
    engine::GameObject* SpawnAbove(const engine::Prefab& prefab, engine::Transform& mapTransform);
    // The carrier's animation and fxSpawn back as they were before the spawn.
    void RestoreCarrier();

    engine::Ref<Enemy> _enemy;
    engine::Ref<engine::Animator> _animator;
    engine::Vector3 _spawnPos{0, 0, 0};
    bool _reportedEmpty = false;
};

}  // namespace game
