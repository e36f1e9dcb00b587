#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/progression/PowerUnlock.h"
#include "game/screens/AMenu.h"

namespace engine {
class Button;
class Prefab;
class Transform;
}  // namespace engine

namespace game {

// The power list: one row per entry of `powerUnlocks`, each with its own rewarded unlock,
// built on the screen's first frame; the back button hides the screen.
class MenuPowerUnlock : public AMenu {
public:
    static void Describe(engine::TypeInfo<MenuPowerUnlock>& type);

    std::shared_ptr<const engine::Prefab> pPowerUnlockable;
    std::vector<PowerUnlock> powerUnlocks;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Button> bBack;

    void Start() override;
};

}  // namespace game
