#pragma once

namespace game {

// Registers the component types of game/core/ with the engine's type registry.
void RegisterCoreTypes();

}  // namespace game
