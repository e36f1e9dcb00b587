#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/player/TypeRemoteButton.h"
#include "game/progression/PowerUnlock.h"
#include "game/screens/AMenu.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class MenuWin;

// The power bar of the win screen. Every LEVEL_TO_UNLOCK-th won level it offers the next
// remote button of `Unlocks` against a rewarded advertisement (offer turn); on the other
// wins it shows how far the next offer is (progress turn). The offer's position is stored
// ("LASTINDEXPOWER"); once every button of `all` is owned the bar removes itself.
class PowerMenu : public AMenu {
public:
    static void Describe(engine::TypeInfo<PowerMenu>& type);
    static inline const std::string LASTLVL = "LASTLVL";
    static constexpr float LEVEL_TO_UNLOCK = 2;

    std::vector<PowerUnlock> Unlocks;
    // The bar: its first child holds the fill image; its active images show the offered
    // power's icon; its first active text shows the percentage.
    engine::Ref<engine::GameObject> power;
    // The claim button of an offer turn.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Button> bUnlockNow;
    int index = 0;
    TypeRemoteButton all = TypeRemoteButton::None;

    // Shows the bar and sets up this win's turn.
    void Display() override;
    // Hides the bar; removes it when every button of `all` is owned.
    void Hide() override;
    // Moves the offer on after an offer turn (nothing on a progress turn) and stores it.
    void UpdateIndex();
    // Grants every entry's button.
    void UnlockAllPowers();

    // This win's progress towards the next offer, 0 on an offer turn.
    float Progress() const;

    void Awake() override;

private:
    void UnlockPower();
    void setSprite();
    int GetNewIndex() const;
    // Whether every button of `all` is stored as owned; the bar's object is then destroyed.
    bool RemoveWhenAllOwned();
    // A stored or current index outside the list, or on an owned button, moves to a new one.
    void KeepIndexOnOffer();
    void Claim();
    void UnlockNow();
    engine::Image* fill() const;
    engine::Text* percentText() const;
    MenuWin* menuWin() const;
};

}  // namespace game
