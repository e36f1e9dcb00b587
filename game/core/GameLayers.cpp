/*
 * Writes the names of layers 8 to 11 into the engine's table; kDefault gets no name here.
 */
#include "game/core/GameLayers.h"

#include "engine/core/Layers.h"

namespace game {

void GameLayers::Register() {
    engine::LayerMask::SetLayerName(kRobot, "Robot");
    engine::LayerMask::SetLayerName(kKillZone, "KillZone");
    engine::LayerMask::SetLayerName(kAvatar, "Avatar");
    engine::LayerMask::SetLayerName(kPower, "Power");
}

}  // namespace game
