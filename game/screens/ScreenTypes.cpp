/*
 * Hands the screen classes to the engine's type registry, AMenu ahead of the four screens whose
 * Describe names it as their base.
 */
#include "game/screens/ScreenTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "game/screens/AMenu.h"
#include "game/screens/MenuGame.h"
#include "game/screens/MenuHome.h"
#include "game/screens/MenuLose.h"
#include "game/screens/MenuWin.h"

namespace game {

void RegisterScreenTypes() {
    engine::TypeRegistry::Register<AMenu>();
    engine::TypeRegistry::Register<MenuHome>();
    engine::TypeRegistry::Register<MenuGame>();
    engine::TypeRegistry::Register<MenuLose>();
    engine::TypeRegistry::Register<MenuWin>();
}

}  // namespace game
