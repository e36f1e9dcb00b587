#pragma once

namespace game {

// Registers the component types of game/screens/ with the engine's type registry.
void RegisterScreenTypes();

}  // namespace game
