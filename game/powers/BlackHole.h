#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Prefab;
}

namespace game {

class Enemy;

// The black hole an exploding robot leaves: on its first frame it catches every robot
// within its radius (switched to physics), pulls those of the current station toward
// itself for 3 s, then collapses and blasts everything it caught away and removes itself.
class BlackHole : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<BlackHole>& type);

    static constexpr float kPullSeconds = 3.f;
    static constexpr float kPullForce = 500.f;
    static constexpr float kBlastDelaySeconds = 0.5f;

    // Editor data: the explosion effect (made twice at the end), the radius of the catch and
    // of the blast, the blast's strength.
    std::shared_ptr<const engine::Prefab> _prefFx;
    float _radius = 6.f;
    float _force = 25.f;

    void Start() override;

private:
    engine::Routine Attraction();
    void Explode(std::vector<engine::Ref<Enemy>> allEnemies);
    void MakeFx();
};

}  // namespace game
