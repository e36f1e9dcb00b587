/*
 * Plays out the cat's fight once it has landed. LaunchFight spawns the fight cloud and schedules
 * KnockOut, which shoves the robot, triggers the sitting pose and turns the cat to the avatar. The
 * robot crosses that delay as a weak Ref, so if it is destroyed meanwhile only the shove is
 * skipped.
 */
#include "game/powers/CatPower.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Prefab.h"
#include "game/core/Game.h"
#include "game/map/Map.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/powers/PowerSupport.h"
#include "game/robots/Enemy.h"

namespace game {

void CatPower::Describe(engine::TypeInfo<CatPower>& type) {
    type.Name("CatPower").Base<QVBehaviour>().Field("_prefFx", &CatPower::_prefFx);
}

void CatPower::Start() {
    PowerSupport::PlayRandomPitch(*this, PowerSupport::Numbered("Cat", 1, 5), 0.5f);
}

engine::Transform* CatPower::Avatar() const {
    Player* p = player();
    return p && p->character ? &p->character->transform() : nullptr;
}

void CatPower::LaunchFight(Enemy* e) {
    const engine::Vector3 at = transform().position();
    engine::Transform* avatar = Avatar();
    // With no avatar the direction is zero and the cloud appears on the cat itself; otherwise it
    // appears 2 units along the line to the avatar.
    const engine::Vector3 d = avatar ? PowerSupport::Direction(at, avatar->position()) : engine::vec3::zero;
    PowerSupport::PlayRandomPitch(*this, PowerSupport::Numbered("FightCartoon", 1, 2), 1.f);
    if (_prefFx) {
        Game* g = game();
        Map* map = g ? g->map() : nullptr;
        engine::Instantiate(*_prefFx, at + 2.f * d, engine::Quaternion(1, 0, 0, 0),
                            map ? &map->transform() : nullptr);
    }
    engine::Ref<Enemy> robot(e);
    InvokeCallback(kKnockOutSeconds, [this, robot] { KnockOut(robot); });
}

void CatPower::KnockOut(engine::Ref<Enemy> robot) {
    // The integer Range leaves out its upper bound, so this draws 0 or 1, an even chance for each
    // side. The same sign drives the push and the spin: with -1 the impulse is 12 against world
    // right and 18 up (1.5 * 12).
    const float side = engine::Random::Range(0, 2) == 0 ? -1.f : 1.f;
    if (Enemy* e = robot.get()) {
        if (engine::Rigidbody* body = e->rb()) {
            body->AddForce((side * engine::vec3::right + 1.5f * engine::vec3::up) * kImpulse,
                           engine::ForceMode::Impulse);
            body->AddTorque(side * kTorque * e->transform().forward(), engine::ForceMode::Impulse);
        }
    }
    PowerSupport::PlayRandomPitch(*this, PowerSupport::Numbered("DeathRobot", 1, 12), 1.f);
    if (auto* animator = GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger("Sit");
    if (engine::Transform* avatar = Avatar()) transform().LookAt(*avatar);
}

}  // namespace game
