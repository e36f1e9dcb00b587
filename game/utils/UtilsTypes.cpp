#include "game/utils/UtilsTypes.h"

namespace game {

void RegisterUtilsTypes() {}

}  // namespace game
