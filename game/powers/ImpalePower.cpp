/*
 * Bursts the spikes, pins the target and sets off the delayed electric blast. LaunchImpale
 * disables the robot and hands Blast a weak Ref to it. Blast then queries the station robots
 * around this object, destroys the one that matches the Ref and throws the others.
 */
#include "game/powers/ImpalePower.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "game/powers/PowerSupport.h"
#include "game/robots/Enemy.h"

namespace game {

void ImpalePower::Describe(engine::TypeInfo<ImpalePower>& type) {
    type.Name("ImpalePower")
        .Base<QVBehaviour>()
        .Field("_fxPike", &ImpalePower::_fxPike)
        .Field("_exploElect", &ImpalePower::_exploElect)
        .Field("_radius", &ImpalePower::_radius);
}

void ImpalePower::LaunchImpale(Enemy* e) {
    PowerSupport::PlayRandomPitch(*this, "IceExplosion", 1.f);
    if (engine::ParticleSystem* spikes = _fxPike.get()) spikes->Play();
    // Without a target the spikes still play, but no blast is scheduled.
    if (!e) return;
    e->DisableAll(true);
    engine::Ref<Enemy> pinned(e);
    InvokeCallback(kDelaySeconds, [this, pinned] { Blast(pinned); });
}

void ImpalePower::Blast(engine::Ref<Enemy> pinned) {
    // The blast matches the robot's body; with the robot gone it keeps its template size
    // and still goes off where the spikes are.
    if (engine::ParticleSystem* blast = _exploElect.get()) {
        if (Enemy* e = pinned.get(); e && e->transform().childCount() > 0) {
            // Only x is read, so the body is taken to be scaled evenly. The factor multiplies the
            // blast's current scale: a blast at 2 with a body at 1.5 plays at 3.
            const float bodyScale = e->transform().GetChild(0)->localScale().x;
            blast->transform().SetLocalScale(blast->transform().localScale() * bodyScale);
        }
        blast->Play();
    }
    const engine::Vector3 centre = transform().position();
    for (const engine::Ref<Enemy>& entry :
         PowerSupport::GetAllEnemy(centre, _radius, PowerSupport::Pick::StationRobots)) {
        Enemy* robot = entry.get();
        if (!robot) continue;
        // If the pinned robot is already gone, get() gives null and matches no entry, so each
        // robot found is thrown.
        if (robot == pinned.get()) {
            robot->DestroyEnemy();
            continue;
        }
        // The switch to physics comes before the impulse, because a kinematic body does not react
        // to forces.
        robot->EnableRb(true);
        if (engine::Rigidbody* body = robot->rb())
            body->AddExplosionForce(kForce, centre, _radius, kUpwardsModifier, engine::ForceMode::Impulse);
    }
}

}  // namespace game
