#include "game/screens/ScreenTypes.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterScreenTypes() {}

}  // namespace game
