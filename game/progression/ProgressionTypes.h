#pragma once

namespace game {

// Registers the bonus offer, skin store and menus, and power-unlock components.
void RegisterProgressionTypes();

}  // namespace game
