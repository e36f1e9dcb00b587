#pragma once

namespace game {

// Registers the component types of game/map/ with the engine's type registry.
void RegisterMapTypes();

}  // namespace game
