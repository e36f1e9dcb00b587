#pragma once

#include "engine/core/Ref.h"
#include "game/screens/AMenu.h"

namespace engine {
class Button;
}

namespace game {

// The win screen. Every showing counts a won normal level towards the next boss
// ("NextBoss"; past Game::STEP_BEFORE_BOSS it arms "BossReady" and starts again at 0), so
// its object starts inactive. Its buttons ask for an interstitial and return to Home.
class MenuWin : public AMenu {
public:
    static void Describe(engine::TypeInfo<MenuWin>& type);

    engine::Ref<engine::Button> bNext;
    engine::Ref<engine::Button> bLoseIt;
    engine::Ref<engine::Button> bNoThx;
    // The power-unlock bar: the first PowerMenu under this screen, found at creation. Once
    // it has removed itself (every button owned) the screen shows only the next button.
    engine::Ref<AMenu> powerMenu;

    // Shows the screen (counting the win), then the power bar, or the classic layout
    // without one.
    void Display() override;
    // Hides the screen and the power bar, and drops a pending DisplayLoseIt.
    void Hide() override;

    // Classic layout: next shown, lose-it and no-thanks hidden.
    void SetClassicNext();
    // Offer layout: next and no-thanks hidden; lose-it appears 2 s of game time later.
    void SetLoseItNext();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    // Shows the lose-it button; called by name from SetLoseItNext.
    void DisplayLoseIt();
};

}  // namespace game
