/*
 * Makes UiGear and UiJoystick known to the engine's type registry, one Register call per component
 * type.
 */
#include "game/widgets/WidgetsTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "game/widgets/UiGear.h"
#include "game/widgets/UiJoystick.h"

namespace game {

void RegisterWidgetsTypes() {
    engine::TypeRegistry::Register<UiGear>();
    engine::TypeRegistry::Register<UiJoystick>();
}

}  // namespace game
