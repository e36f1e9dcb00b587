#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class NavMeshAgent;
class ParticleSystem;
}  // namespace engine

namespace game {

class Enemy;

// The tornado: spins its target faster and faster for 2 s (shrinking it in the second
// second while the funnel grows), destroys it, then wanders for 7 s pulling the station
// robots around it toward a point 3 units above itself, and removes itself.
class TornadoPower : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<TornadoPower>& type);

    static constexpr float kSpinSeconds = 2.f;
    static constexpr float kWanderSeconds = 7.f;
    static constexpr float kPullForce = 1000.f;
    static constexpr float kPullHeight = 3.f;
    // A robot shrinks no further: a physics body refuses a zero scale.
    static constexpr float kMinScale = 0.01f;
    static constexpr int kWooshes = 15;

    // Editor data: the funnel (its object grows during the spin), the half-width of the
    // square each wander destination is drawn in, the pull's radius.
    engine::Ref<engine::ParticleSystem> _tornado;
    float _moveRadius = 6.f;
    float _tornadoRadius = 6.f;

    void LaunchTornado(Enemy* e);

    void Awake() override;

private:
    engine::Routine Tornado(engine::Ref<Enemy> e);
    engine::Routine SoundWooshPlay();
    void Roaming();
    void Pull();

    engine::Ref<engine::NavMeshAgent> _agent;
};

}  // namespace game
