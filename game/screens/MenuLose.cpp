#include "game/screens/MenuLose.h"

#include "engine/ui/Button.h"
#include "game/core/Game.h"

namespace game {

void MenuLose::Describe(engine::TypeInfo<MenuLose>& type) {
    type.Name("MenuLose").Base<AMenu>().Field("bRetry", &MenuLose::bRetry).Field("bSkip", &MenuLose::bSkip);
}

void MenuLose::Start() {
    if (engine::Button* retry = bRetry.get()) {
        retry->onClick.AddListener(
            [this] {
                AskInterstitial([this] {
                    if (Game* g = game()) g->SetState(Game::States::Home);
                });
            },
            this);
    }
    if (engine::Button* skip = bSkip.get()) {
        skip->onClick.AddListener(
            [this] {
                AskRewarded([this] {
                    if (Game* g = game()) g->SetState(Game::States::Win);
                });
            },
            this);
    }
}

}  // namespace game
