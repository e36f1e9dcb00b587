#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/Texture.h"

namespace engine {

// A rectangle of a texture drawn as an image. Loaded from a PNG with Resources::Load<Sprite>,
// it covers the whole image and shares the texture that Load<Texture> gives for that path.
class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    // A sprite over the whole texture, pivot at its centre; null when `texture` is null.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture);

    const std::string& name() const { return _name; }
    const std::shared_ptr<const Texture>& texture() const { return _texture; }
    // Rectangle in texture pixels: x, y (from the top left), width, height.
    const Vector4& rect() const { return _rect; }
    float width() const { return _rect.z; }
    float height() const { return _rect.w; }
    // Pivot in fractions of the rectangle (0.5, 0.5 is the centre).
    const Vector2& pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }

private:
    Sprite() = default;
    std::string _name;
    std::shared_ptr<const Texture> _texture;
    Vector4 _rect{0, 0, 0, 0};
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = kDefaultPixelsPerUnit;
};

}  // namespace engine
