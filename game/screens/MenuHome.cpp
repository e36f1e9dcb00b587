/*
 * Wires the home screen's buttons in Start, play through the base class's interstitial flow and
 * the other two acting at the tap itself, and hides the bonus panel together with the screen.
 */
#include "game/screens/MenuHome.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "nexari/QVManager.h"
#include "nexari/Settings/SettingManager.h"

namespace game {

void MenuHome::Describe(engine::TypeInfo<MenuHome>& type) {
    type.Name("MenuHome")
        .Base<AMenu>()
        .Field("bPlay", &MenuHome::bPlay)
        .Field("bSetting", &MenuHome::bSetting)
        .Field("bSkin", &MenuHome::bSkin)
        .Field("bPower", &MenuHome::bPower)
        .Field("menuSkin", &MenuHome::menuSkin)
        .Field("bonuses", &MenuHome::bonuses);
}

void MenuHome::Start() {
    SetStateAfterInterstitial(bPlay.get(), Game::States::Playing);
    if (engine::Button* setting = bSetting.get()) {
        setting->onClick.AddListener(
            [this] {
                nexari::QVManager* hub = qvManager();
                if (nexari::SettingManager* settings = hub ? hub->settingManager() : nullptr)
                    settings->Show();
            },
            this);
    }
    if (engine::Button* skin = bSkin.get()) {
        skin->onClick.AddListener(
            [this] {
                // Activates the object directly, so a Display override in the skin menu would not
                // run.
                if (AMenu* menu = menuSkin.get()) menu->gameObject().SetActive(true);
            },
            this);
    }
}

void MenuHome::Hide() {
    // The base call deactivates only this screen's own object; no Display override here shows the
    // panel again.
    AMenu::Hide();
    if (AMenu* panel = bonuses.get()) panel->Hide();
}

}  // namespace game
