/*
 * Builds a sprite spanning a whole texture: 64x32 pixels give the rect {0, 0, 64, 32}.
 */
#include "engine/resources/Sprite.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture) {
    if (!texture) return nullptr;
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->_name = texture->name();
    sprite->_rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // Moved last, since name and size are read above.
    sprite->_texture = std::move(texture);
    return sprite;
}

}  // namespace engine
