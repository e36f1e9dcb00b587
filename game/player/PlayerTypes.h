#pragma once

namespace game {

// Registers the component types of game/player/ with the engine's type registry.
void RegisterPlayerTypes();

}  // namespace game
