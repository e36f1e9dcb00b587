/*
 * Registers the map root, its stations and its robot-removing zones, each with fields listed in
 * its own Describe.
 */
#include "game/map/MapTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "game/map/Killer.h"
#include "game/map/Map.h"
#include "game/map/Step.h"

namespace game {

void RegisterMapTypes() {
    engine::TypeRegistry::Register<Map>();
    engine::TypeRegistry::Register<Step>();
    engine::TypeRegistry::Register<Killer>();
}

}  // namespace game
