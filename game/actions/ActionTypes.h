#pragma once

namespace game {

// Registers the component types of game/actions/ with the engine's type registry.
void RegisterActionTypes();

}  // namespace game
