#pragma once

namespace game {

// Registers the component types of game/widgets/ with the engine's type registry.
void RegisterWidgetsTypes();

}  // namespace game
