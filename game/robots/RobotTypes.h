#pragma once

namespace game {

// Registers the component types of game/robots/ with the engine's type registry.
void RegisterRobotTypes();

}  // namespace game
