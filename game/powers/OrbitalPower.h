#pragma once

#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Enemy;

// The orbital strike: a beam comes down on the target and follows it for 2 s, then a blast
// destroys the target and throws the station robots around it outward and up. The object
// stays under the map with its spent effects.
class OrbitalPower : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<OrbitalPower>& type);

    static constexpr float kDelaySeconds = 2.f;
    static constexpr float kForce = 30.f;
    static constexpr float kUpwardsModifier = 1.3f;

    // Editor data: the beam (played at launch), the impact (played at the blast), and the
    // blast's radius.
    engine::Ref<engine::ParticleSystem> _orbitalStrike;
    engine::Ref<engine::ParticleSystem> _nuke;
    float _radius = 4.f;

    void LaunchOrbitalPower(Enemy* e);
    // The robot being struck (empty once destroyed).
    Enemy* target() const { return _target.get(); }

    void LateUpdate() override;

private:
    void Blast(engine::Ref<Enemy> e);

    engine::Ref<Enemy> _target;
};

}  // namespace game
