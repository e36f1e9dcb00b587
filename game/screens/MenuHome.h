#pragma once

#include "engine/core/Ref.h"
#include "game/screens/AMenu.h"

namespace engine {
class Button;
}

namespace game {

// The home screen: play (after an interstitial), settings window, skin menu.
class MenuHome : public AMenu {
public:
    static void Describe(engine::TypeInfo<MenuHome>& type);

    engine::Ref<engine::Button> bPlay;
    engine::Ref<engine::Button> bSetting;
    engine::Ref<engine::Button> bSkin;
    // Wired in the editor data only; no code gives it a click action.
    engine::Ref<engine::Button> bPower;
    // The skin menu and the bonus panel; either may be absent, and is then skipped.
    engine::Ref<AMenu> menuSkin;
    engine::Ref<AMenu> bonuses;

    // Hides the home screen, then the bonus panel.
    void Hide() override;

protected:
    void Start() override;
};

}  // namespace game
