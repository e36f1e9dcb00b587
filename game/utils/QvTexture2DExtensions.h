#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Texture;
}

namespace game {

// Copies of textures. Textures are immutable and keep their pixels on the CPU side here,
// so every texture is readable and an edit gives a new texture.
class QvTexture2DExtensions {
public:
    // A texture of the same size and pixels; null for null.
    static std::shared_ptr<const engine::Texture> Duplicate(
        const std::shared_ptr<const engine::Texture>& that);
    // The same as Duplicate: no texture needs a trip through a render target to be read.
    static std::shared_ptr<const engine::Texture> DuplicateReadable(
        const std::shared_ptr<const engine::Texture>& that);
    // A copy in which every pixel equal to `color` (squared RGBA distance below 1e-10) is `colorReplace`.
    static std::shared_ptr<const engine::Texture> ReplaceColor(
        const std::shared_ptr<const engine::Texture>& that, const engine::Color& color,
        const engine::Color& colorReplace);
};

}  // namespace game
