#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/SpriteHandle.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Animator;
class Image;
class Prefab;
class Sprite;
}  // namespace engine

namespace game {

// The boss of a boss map: allied robots' hits count its health down on the game screen's
// boss bar; at zero it switches off the current station's robots, leaves a large puff,
// disappears, and the level is won 3 s later.
class Boss : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<Boss>& type);

    // Health; each hit takes 1. The template's value is the full health.
    float hp = 10;
    // The puff of its death (made three times larger).
    std::shared_ptr<const engine::Prefab> fxPuff;
    // The boss's picture beside the boss bar.
    engine::SpriteHandle bossIconSprite;

    // One hit by an allied robot.
    void TakeDamage();
    // The death (once; a second death in the same frame is ignored).
    void Die();
    void SoundOpenDoor();
    void SoundCloseDoor();

    // Health on the first frame.
    float hpMax() const { return _hpMax; }
    bool isDead() const { return _dead; }

protected:
    void Start() override;

private:
    engine::Ref<engine::Image> _hpBar;
    engine::Ref<engine::Animator> _animator;
    float _hpMax = 0;
    bool _dead = false;
};

}  // namespace game
