#pragma once

namespace game {

// Registers the power components (orbital strike, ice spikes, portal, tornado, black hole,
// cat, disco).
void RegisterPowerTypes();

}  // namespace game
