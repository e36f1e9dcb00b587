#pragma once

namespace game {

// Registers every component type of the game, so templates and data scenes can name them.
void RegisterGameTypes();

}  // namespace game
