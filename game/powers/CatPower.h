#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Prefab;
}

namespace game {

class Enemy;

// The cat the Four button throws at a robot: it meows on its way, fights the robot where it
// lands (a cloud of fur toward the avatar), knocks it sideways and up 0.9 s later, then sits
// facing the avatar and stays.
class CatPower : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<CatPower>& type);

    static constexpr float kKnockOutSeconds = 0.9f;
    static constexpr float kImpulse = 12.f;
    static constexpr float kTorque = 8.f;

    // Editor data: the fight cloud, made once per fight.
    std::shared_ptr<const engine::Prefab> _prefFx;

    // The cat has landed on `e` (which may be gone by now: the cat still fights and sits).
    void LaunchFight(Enemy* e);

    void Start() override;

private:
    void KnockOut(engine::Ref<Enemy> e);
    engine::Transform* Avatar() const;
};

}  // namespace game
