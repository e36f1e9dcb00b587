/*
 * Keeps the strike on its target until the delayed blast. LaunchOrbitalPower stores the target,
 * which LateUpdate follows each frame, and gives Blast its own weak Ref to the same robot. Blast
 * centres on wherever the object then stands, destroys that robot if the query finds it, and
 * throws the others.
 */
#include "game/powers/OrbitalPower.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "game/powers/PowerSupport.h"
#include "game/robots/Enemy.h"

namespace game {

void OrbitalPower::Describe(engine::TypeInfo<OrbitalPower>& type) {
    type.Name("OrbitalPower")
        .Base<QVBehaviour>()
        .Field("_orbitalStrike", &OrbitalPower::_orbitalStrike)
        .Field("_nuke", &OrbitalPower::_nuke)
        .Field("_radius", &OrbitalPower::_radius);
}

void OrbitalPower::LaunchOrbitalPower(Enemy* e) {
    _target = engine::Ref<Enemy>(e);
    if (engine::ParticleSystem* beam = _orbitalStrike.get()) beam->Play();
    PowerSupport::Play(*this, "LaserSatellite", 1.f, 1.f);
    engine::Ref<Enemy> launched(e);
    InvokeCallback(kDelaySeconds, [this, launched] { Blast(launched); });
}

void OrbitalPower::LateUpdate() {
    // Once the target is gone the object keeps its last position, so the blast lands where the
    // robot was last followed.
    if (Enemy* e = _target.get()) transform().SetPosition(e->transform().position());
}

void OrbitalPower::Blast(engine::Ref<Enemy> launched) {
    if (engine::ParticleSystem* nuke = _nuke.get()) nuke->Play();
    PowerSupport::PlayRandomPitch(*this, "MeteorExplosion", 1.f);
    // The centre is copied once, so the query and each push share the same point.
    const engine::Vector3 centre = transform().position();
    for (const engine::Ref<Enemy>& entry :
         PowerSupport::GetAllEnemy(centre, _radius, PowerSupport::Pick::StationRobots)) {
        Enemy* robot = entry.get();
        if (!robot) continue;
        if (robot == launched.get()) {
            robot->DestroyEnemy();
            // Clearing the Ref here makes target() return null at once and stops LateUpdate from
            // following the robot.
            _target.reset();
            continue;
        }
        robot->EnableRb(true);
        if (engine::Rigidbody* body = robot->rb())
            body->AddExplosionForce(kForce, centre, _radius, kUpwardsModifier, engine::ForceMode::Impulse);
    }
}

}  // namespace game
