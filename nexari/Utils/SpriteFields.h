#pragma once

#include <memory>
#include <string>

#include "engine/ui/SpriteHandle.h"

namespace engine {
class Sprite;
}

namespace nexari {

// What a UI image shows for a sprite loaded from resource `path` (the renderer finds the
// picture by that path); empty for a null sprite.
engine::SpriteHandle SpriteHandleOf(const std::shared_ptr<const engine::Sprite>& sprite,
                                    const std::string& path);

}  // namespace nexari
