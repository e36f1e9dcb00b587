/*
 * Makes the player-side components known to the engine: first the codecs for TypeRemoteButton and
 * Bonus, then the component types, of which RemoteButton and Player expose template fields of type
 * TypeRemoteButton.
 */
#include "game/player/PlayerTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "game/player/Bonus.h"
#include "game/player/ButtonId.h"
#include "game/player/Cam.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/player/RemoteButton.h"
#include "game/player/TypeRemoteButton.h"

namespace game {

void RegisterPlayerTypes() {
    RegisterTypeRemoteButtonCodec();
    RegisterBonusCodec();
    engine::TypeRegistry::Register<RemoteButton>();
    engine::TypeRegistry::Register<ButtonId>();
    engine::TypeRegistry::Register<Character>();
    engine::TypeRegistry::Register<Cam>();
    engine::TypeRegistry::Register<Player>();
}

}  // namespace game
