#pragma once

#include "engine/ui/SpriteHandle.h"
#include "game/player/TypeRemoteButton.h"

namespace game {

// One entry of the power offers: the remote button it grants and its icon. In templates an
// object {"unlockButton": "Three", "sprite": {"asset": "..."}, "spriteAb": {...}}.
struct PowerUnlock {
    TypeRemoteButton unlockButton = TypeRemoteButton::None;
    engine::SpriteHandle sprite;
    // Kept with the entry's data; nothing reads it.
    engine::SpriteHandle spriteAb;
};

// Lets templates give PowerUnlock and lists of them as field values.
void RegisterPowerUnlockCodec();

}  // namespace game
