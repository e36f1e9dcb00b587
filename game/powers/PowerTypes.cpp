/*
 * Adds the seven power components to the engine's type registry, one call per class; each of them
 * declares a static Describe for its name, base and editor fields, and a further power needs its
 * own line here.
 */
#include "game/powers/PowerTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "game/powers/BlackHole.h"
#include "game/powers/CatPower.h"
#include "game/powers/DiscoPower.h"
#include "game/powers/ImpalePower.h"
#include "game/powers/OrbitalPower.h"
#include "game/powers/PortalPower.h"
#include "game/powers/TornadoPower.h"

namespace game {

void RegisterPowerTypes() {
    engine::TypeRegistry::Register<OrbitalPower>();
    engine::TypeRegistry::Register<ImpalePower>();
    engine::TypeRegistry::Register<PortalPower>();
    engine::TypeRegistry::Register<TornadoPower>();
    engine::TypeRegistry::Register<BlackHole>();
    engine::TypeRegistry::Register<CatPower>();
    engine::TypeRegistry::Register<DiscoPower>();
}

}  // namespace game
