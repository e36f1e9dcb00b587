#pragma once

#include <functional>

#include "game/core/QVBehaviour.h"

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

private:
    bool _adFlowPending = false;
};

}  // namespace game
