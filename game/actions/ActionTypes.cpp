/*
 * Registers nothing; it gives RegisterGameTypes a uniform call for this folder.
 */
#include "game/actions/ActionTypes.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterActionTypes() {}

}  // namespace game
