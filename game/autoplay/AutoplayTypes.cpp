#include "game/autoplay/AutoplayTypes.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterAutoplayTypes() {}

}  // namespace game
