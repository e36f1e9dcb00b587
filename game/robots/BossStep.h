#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/SpriteHandle.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

// One pip of the boss-progress row on the game screen.
class BossStep : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<BossStep>& type);

    // The pip's lit part.
    engine::Ref<engine::GameObject> validated;
    // An alternative, larger picture for the pip.
    engine::SpriteHandle largeStep;

    // Lights the pip (shows validated).
    void StepOn();
    // Darkens the pip (hides validated).
    void StepOff();
    // Shows largeStep on the pip's own image, at its native size.
    void UseLargeStep();
};

}  // namespace game
