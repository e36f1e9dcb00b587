#pragma once

namespace game {

// Registers the component types of game/autoplay/ with the engine's type registry.
void RegisterAutoplayTypes();

}  // namespace game
