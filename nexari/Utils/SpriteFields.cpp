#include "nexari/Utils/SpriteFields.h"

#include "engine/resources/Sprite.h"

namespace nexari {

engine::SpriteHandle SpriteHandleOf(const std::shared_ptr<const engine::Sprite>& sprite,
                                    const std::string& path) {
    if (!sprite) return {};
    engine::SpriteHandle handle(path, sprite->width(), sprite->height(), sprite);
    handle.pixelsPerUnit = sprite->pixelsPerUnit();
    return handle;
}

}  // namespace nexari
