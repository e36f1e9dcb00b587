#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace game {

class QvSpriteExtensions {
public:
    // A sprite over a duplicate of `that`'s texture, covering all of it, pivot at the centre; null for null.
    static std::shared_ptr<const engine::Sprite> Duplicate(const std::shared_ptr<const engine::Sprite>& that);
};

}  // namespace game
