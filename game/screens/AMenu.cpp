#include "game/screens/AMenu.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "nexari/AdsManager.h"
#include "nexari/QVManager.h"

namespace game {

void AMenu::Describe(engine::TypeInfo<AMenu>& type) {
    type.Name("AMenu")
        .Base<QVBehaviour>()
        .Callable("Display", &AMenu::Display)
        .Callable("Hide", &AMenu::Hide);
}

void AMenu::Display() {
    gameObject().SetActive(true);
}

void AMenu::Hide() {
    gameObject().SetActive(false);
}

// The wrapper answers a second request at once, so a double tap would change the game's
// state while the first ad is still on screen: the screen keeps one flow at a time. Its
// action runs only while the screen lives (the scene may be torn down under a long ad).
void AMenu::AskInterstitial(std::function<void()> then) {
    if (_adFlowPending) return;
    nexari::QVManager* hub = qvManager();
    nexari::AdsManager* ads = hub ? hub->adsManager() : nullptr;
    if (!ads) {
        if (then) then();
        return;
    }
    _adFlowPending = true;
    engine::Ref<AMenu> self(this);
    ads->ShowInterstitial(
        [self, then = std::move(then)] {
            AMenu* menu = self.get();
            if (!menu) return;
            menu->_adFlowPending = false;
            if (then) then();
        },
        -1, false);
}

void AMenu::AskRewarded(std::function<void()> onReward) {
    if (_adFlowPending) return;
    nexari::QVManager* hub = qvManager();
    nexari::AdsManager* ads = hub ? hub->adsManager() : nullptr;
    if (!ads) return;  // no wrapper, no advertisement, no reward
    _adFlowPending = true;
    engine::Ref<AMenu> self(this);
    ads->ShowRewarded([self, onReward = std::move(onReward)](bool rewarded) {
        AMenu* menu = self.get();
        if (!menu) return;
        menu->_adFlowPending = false;
        if (rewarded && onReward) onReward();
    });
}

void AMenu::SetStateAfterInterstitial(engine::Button* button, Game::States state) {
    if (!button) return;
    button->onClick.AddListener(
        [this, state] {
            AskInterstitial([this, state] {
                if (Game* g = game()) g->SetState(state);
            });
        },
        this);
}

void AMenu::SetStateAfterReward(engine::Button* button, Game::States state) {
    if (!button) return;
    button->onClick.AddListener(
        [this, state] {
            AskRewarded([this, state] {
                if (Game* g = game()) g->SetState(state);
            });
        },
        this);
}

}  // namespace game
