/*
 * Copies a sprite by duplicating its texture and building a new sprite from that alone, so no
 * other setting of the source is passed on.
 */
#include "game/utils/QvSpriteExtensions.h"

#include "engine/resources/Sprite.h"
#include "game/utils/QvTexture2DExtensions.h"

namespace game {

std::shared_ptr<const engine::Sprite> QvSpriteExtensions::Duplicate(
    const std::shared_ptr<const engine::Sprite>& that) {
    if (!that) return nullptr;
    return engine::Sprite::Create(QvTexture2DExtensions::Duplicate(that->texture()));
}

}  // namespace game
