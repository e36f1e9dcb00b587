/*
 * Registers the PowerUnlock codec and eleven component types with the engine, so that templates
 * can name these types and fill the fields given in their Describe methods.
 */
#include "game/progression/ProgressionTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "game/progression/BBonus.h"
#include "game/progression/Bonuses.h"
#include "game/progression/MenuPowerUnlock.h"
#include "game/progression/PowerMenu.h"
#include "game/progression/PowerUnlock.h"
#include "game/progression/PowerUnlockable.h"
#include "game/progression/RSkinButton.h"
#include "game/progression/SMUnlockRandom.h"
#include "game/progression/Skin.h"
#include "game/progression/SkinButton.h"
#include "game/progression/SkinMenu.h"
#include "game/progression/SkinModule.h"

namespace game {

void RegisterProgressionTypes() {
    // PowerMenu and MenuPowerUnlock have fields that are lists of PowerUnlock, so the codec must
    // be known before a template that sets them is read.
    RegisterPowerUnlockCodec();
    engine::TypeRegistry::Register<BBonus>();
    engine::TypeRegistry::Register<Bonuses>();
    engine::TypeRegistry::Register<Skin>();
    engine::TypeRegistry::Register<SkinModule>();
    // Base types go in ahead of the types built on them: SkinButton before RSkinButton, and
    // SkinMenu before SMUnlockRandom.
    engine::TypeRegistry::Register<SkinButton>();
    engine::TypeRegistry::Register<RSkinButton>();
    engine::TypeRegistry::Register<SkinMenu>();
    engine::TypeRegistry::Register<SMUnlockRandom>();
    engine::TypeRegistry::Register<PowerMenu>();
    engine::TypeRegistry::Register<MenuPowerUnlock>();
    engine::TypeRegistry::Register<PowerUnlockable>();
}

}  // namespace game
