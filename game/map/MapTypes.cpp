#include "game/map/MapTypes.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterMapTypes() {}

}  // namespace game
