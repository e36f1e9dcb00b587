/*
 * Runs the boss's health and its death. TakeDamage counts hp down, and the hit that reaches zero
 * calls Die, which stops the robots, leaves the puff, schedules the win and destroys the object.
 * Start has to run before the first hit, since it records the full health and finds the bar that
 * TakeDamage fills.
 */
#include "game/robots/Boss.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Image.h"
#include "game/core/Game.h"
#include "game/map/Map.h"
#include "game/map/Step.h"
#include "game/robots/Enemy.h"
#include "game/robots/RobotSounds.h"
#include "game/screens/MenuGame.h"

namespace game {

void Boss::Describe(engine::TypeInfo<Boss>& type) {
    type.Name("Boss")
        .Base<QVBehaviour>()
        .Field("hp", &Boss::hp)
        .Field("fxPuff", &Boss::fxPuff)
        .Field("bossIconSprite", &Boss::bossIconSprite)
        .Callable("TakeDamage", &Boss::TakeDamage)
        .Callable("Die", &Boss::Die)
        .Callable("SoundOpenDoor", &Boss::SoundOpenDoor)
        .Callable("SoundCloseDoor", &Boss::SoundCloseDoor);
}

void Boss::Start() {
    _hpMax = hp;
    _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (Game* g = game(); g && g->menuGame) _hpBar = g->menuGame->bossFillBar;
}

void Boss::TakeDamage() {
    if (_dead) return;
    if (_animator) _animator->SetTrigger("Damage");
    RobotSounds::Play(*this, "Punch" + std::to_string(RobotSounds::Draw(1, 3)));
    hp -= 1;
    if (hp <= 0) {
        RobotSounds::Play(*this, "DeathRobot3");
        hp = 0;
        Die();
    }
    // Also runs after Die, so the bar ends at 0. With a full health of 10, three hits leave 7 / 10
    // = 0.7; a full health of 0 would divide by zero, hence the test.
    if (_hpBar) _hpBar->SetFillAmount(_hpMax > 0 ? hp / _hpMax : 0.f);
}

void Boss::Die() {
    if (_dead) return;  // two hits in the frame of the death: the second finds it dead
    // Set before the rest, so that allies asking isDead from here on no longer pick this boss as a
    // target.
    _dead = true;
    Game* g = game();
    Map* map = g ? g->map() : nullptr;
    if (Step* step = map ? map->currentStep() : nullptr) {
        // StateOff runs the station check, which may touch the list: walk a copy
        const auto robots = step->enemies;
        for (const auto& robot : robots)
            if (Enemy* e = robot.get()) e->StateOff();
    }
    if (fxPuff) {
        engine::Transform* parent = map ? &map->transform() : nullptr;
        const engine::Quaternion rotation =
            map ? map->transform().rotation() : engine::Quaternion(1, 0, 0, 0);
        if (engine::GameObject* puff = engine::Instantiate(*fxPuff, transform().position(), rotation, parent))
            puff->transform().SetLocalScale(puff->transform().localScale() * 3.f);
    }
    // Scheduled on the Game because this object is destroyed right below and cannot be counted on
    // to last the 3 s.
    if (g) g->Invoke("Win", 3.f);
    engine::Destroy(&gameObject());
}

void Boss::SoundOpenDoor() {
    RobotSounds::Play(*this, "OpenDoorFreezer");
}
void Boss::SoundCloseDoor() {
    RobotSounds::Play(*this, "CloseDoorFreezer");
}

}  // namespace game
