#include "game/core/CoreTypes.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterCoreTypes() {}

}  // namespace game
