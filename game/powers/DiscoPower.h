#pragma once

#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class Enemy;

// The disco: drops the target's body to the floor, lights a dance floor under it, makes it
// jump eight times in 4 s with the disco face and hair, then turns it into a dancing ally
// and removes itself. It goes with its robot if the robot is destroyed first.
class DiscoPower : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<DiscoPower>& type);

    static constexpr float kDropSeconds = 0.1f;
    static constexpr float kDanceDelaySeconds = 0.15f;
    static constexpr float kJumpHeight = 1.f;
    static constexpr int kJumps = 8;
    static constexpr float kDanceSeconds = 4.f;
    static constexpr float kRiseSeconds = 0.8f;

    // Editor data: `_poofFx` is kept for the template's looks; `_discoDance` is shown when
    // the dance begins (hidden in the template).
    engine::Ref<engine::ParticleSystem> _poofFx;
    engine::Ref<engine::GameObject> _discoDance;

    void LaunchDiscoPartyBaby(Enemy* e);

protected:
    void OnDestroyNotQuitting() override;

private:
    // The robot's animator bobs its body while it walks: the body is held out of the
    // animator's pose from the drop until it is back up, so both tweens show.
    struct BodyHold {
        engine::Ref<engine::Animator> animator;
        engine::Ref<engine::Transform> body;
        void Release() const;
    };

    void Dance(engine::Ref<Enemy> e);

    float _initPosy = 0;
    BodyHold _hold;  // until the dance takes it over
};

}  // namespace game
