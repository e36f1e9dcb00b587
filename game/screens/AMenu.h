#pragma once

#include <functional>

#include "game/core/Game.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Button;
}

namespace game {

// Base of every screen and panel that the game shows and hides as a whole. Display and
// Hide are virtual so that a screen can bring its sub-panels along.
class AMenu : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<AMenu>& type);

    // Activates this screen's own object.
    virtual void Display();
    // Deactivates this screen's own object.
    virtual void Hide();

    // Whether an advertisement flow started by one of this screen's buttons has not yet
    // run its action; the screen's ad buttons ignore taps meanwhile.
    bool adFlowPending() const { return _adFlowPending; }

protected:
    // Asks the hub's ads wrapper for an interstitial (no delay, no force) and runs `then`
    // when that flow ends. Ignored while another flow of this screen is pending. Without
    // an ads wrapper `then` runs at once, as when no ad is ready.
    void AskInterstitial(std::function<void()> then);
    // Asks for a rewarded advertisement and runs `onReward` only when the reward was
    // earned. Ignored while another flow of this screen is pending; without an ads
    // wrapper nothing happens.
    void AskRewarded(std::function<void()> onReward);
    // Wires `button` (when there is one) so that a tap asks for an interstitial and then sets
    // the scene's game state to `state`.
    void SetStateAfterInterstitial(engine::Button* button, Game::States state);
    // Wires `button` so that a tap asks for a rewarded advertisement and sets the game state
    // to `state` once the reward was earned.
    void SetStateAfterReward(engine::Button* button, Game::States state);

private:
    bool _adFlowPending = false;
};

}  // namespace game
