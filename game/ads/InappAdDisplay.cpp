/*
 * Keeps its object active only when a game exists and AbGadsme() holds.
 */
#include "game/ads/InappAdDisplay.h"

#include "engine/core/GameObject.h"
#include "game/core/Game.h"

namespace game {

void InappAdDisplay::Start() {
    Game* scene = game();
    gameObject().SetActive(scene && scene->AbGadsme());
}

}  // namespace game
