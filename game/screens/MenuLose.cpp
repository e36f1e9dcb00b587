/*
 * Wires both buttons to the base class's ad flows, whose shared pending flag makes either ignore
 * taps while one is running.
 */
#include "game/screens/MenuLose.h"

#include "engine/ui/Button.h"
#include "game/core/Game.h"

namespace game {

void MenuLose::Describe(engine::TypeInfo<MenuLose>& type) {
    type.Name("MenuLose").Base<AMenu>().Field("bRetry", &MenuLose::bRetry).Field("bSkip", &MenuLose::bSkip);
}

void MenuLose::Start() {
    SetStateAfterInterstitial(bRetry.get(), Game::States::Home);
    SetStateAfterReward(bSkip.get(), Game::States::Win);
}

}  // namespace game
