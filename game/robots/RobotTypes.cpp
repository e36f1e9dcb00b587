/*
 * Registers the robot components with the engine's TypeRegistry, one call per type; a new
 * component type of this folder needs its own line here to be registered along with them.
 */
#include "game/robots/RobotTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "game/robots/Boss.h"
#include "game/robots/BossStep.h"
#include "game/robots/Enemy.h"
#include "game/robots/SoundEnemy.h"
#include "game/robots/Spawner.h"

namespace game {

void RegisterRobotTypes() {
    engine::TypeRegistry::Register<Enemy>();
    engine::TypeRegistry::Register<SoundEnemy>();
    engine::TypeRegistry::Register<Boss>();
    engine::TypeRegistry::Register<BossStep>();
    engine::TypeRegistry::Register<Spawner>();
}

}  // namespace game
