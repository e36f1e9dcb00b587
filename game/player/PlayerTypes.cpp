#include "game/player/PlayerTypes.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterPlayerTypes() {}

}  // namespace game
