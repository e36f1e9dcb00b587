/*
 * Sets up what the core components need from the engine: the layer names go into the layer table
 * first, then the types are registered, with QVBehaviour ahead of Module, Game and DataManager,
 * which derive from it.
 */
#include "game/core/CoreTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/GameLayers.h"
#include "game/core/Module.h"
#include "game/core/QVBehaviour.h"
#include "game/core/ResourcesManager.h"
#include "game/core/Shortcut.h"

namespace game {

void RegisterCoreTypes() {
    GameLayers::Register();
    engine::TypeRegistry::Register<QVBehaviour>();
    engine::TypeRegistry::Register<Module>();
    engine::TypeRegistry::Register<Shortcut>();
    engine::TypeRegistry::Register<Game>();
    engine::TypeRegistry::Register<DataManager>();
    engine::TypeRegistry::Register<ResourcesManager>();
}

}  // namespace game
