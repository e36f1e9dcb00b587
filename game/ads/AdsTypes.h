#pragma once

namespace game {

// Registers the component types of game/ads/ with the engine's type registry.
void RegisterAdsTypes();

}  // namespace game
