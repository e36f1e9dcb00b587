#include "game/robots/RobotTypes.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterRobotTypes() {}

}  // namespace game
