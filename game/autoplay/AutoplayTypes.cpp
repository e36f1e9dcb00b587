/*
 * Hands AutoPlayer to the engine's type registry, which learns of the component through its
 * Describe.
 */
#include "game/autoplay/AutoplayTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "game/autoplay/AutoPlayer.h"

namespace game {

void RegisterAutoplayTypes() {
    engine::TypeRegistry::Register<AutoPlayer>();
}

}  // namespace game
