#pragma once

#include "engine/core/Ref.h"
#include "game/screens/AMenu.h"

namespace engine {
class Button;
}

namespace game {

// The lose screen: retry (interstitial, then Home, which replays the map) or skip
// (rewarded; with the reward the level is won).
class MenuLose : public AMenu {
public:
    static void Describe(engine::TypeInfo<MenuLose>& type);

    engine::Ref<engine::Button> bRetry;
    engine::Ref<engine::Button> bSkip;

protected:
    void Start() override;
};

}  // namespace game
