#pragma once

#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Enemy;

// The ice spikes: spikes burst out under the target, pin it, and 0.1 s later an electric
// blast sized to the robot destroys it and throws the station robots around it away.
class ImpalePower : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<ImpalePower>& type);

    static constexpr float kDelaySeconds = 0.1f;
    static constexpr float kForce = 30.f;
    static constexpr float kUpwardsModifier = 1.3f;

    // Editor data: the spikes (played at launch), the electric blast (rescaled to the
    // robot's body and played at the blast), the blast's radius.
    engine::Ref<engine::ParticleSystem> _fxPike;
    engine::Ref<engine::ParticleSystem> _exploElect;
    float _radius = 4.f;

    void LaunchImpale(Enemy* e);

private:
    void Blast(engine::Ref<Enemy> e);
};

}  // namespace game
