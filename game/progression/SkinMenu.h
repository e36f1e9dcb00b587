#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/screens/AMenu.h"

namespace engine {
class Button;
class Prefab;
class RectTransform;
}  // namespace engine

namespace game {

class SkinButton;

// The skin menu: a two-column grid with one button per skin of the SkinModule, built on
// its first frame; the menu then hides itself until the home screen's skin button shows it.
// The back button hides it after an interstitial.
class SkinMenu : public AMenu {
public:
    static void Describe(engine::TypeInfo<SkinMenu>& type);
    // Height of one row of the grid, in canvas units.
    static constexpr float kRowHeight = 355;

    engine::Ref<engine::Button> bBack;

    const std::vector<engine::Ref<SkinButton>>& skinsBtn() const { return _skinsBtn; }
    // Refreshes every button from the skin store, in grid order.
    void UpdateSkinsUI();

    void Start() override;

protected:
    // The first-frame work (Start runs it).
    virtual void FirstFrame();
    virtual void SetupUI();

private:
    engine::Ref<engine::RectTransform> _content;
    // Buttons of skins that a rewarded ad unlocks (RSkinButton), and of skins sold in the
    // store (InApp; no rewarded unlock).
    std::shared_ptr<const engine::Prefab> _pfSkinButtonReward;
    std::shared_ptr<const engine::Prefab> _pfSkinButtonInApp;
    std::vector<engine::Ref<SkinButton>> _skinsBtn;
};

}  // namespace game
