#pragma once

#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {

// A sprite (or a plain colour rectangle without one) filling its rect.
class Image : public Graphic {
public:
    enum class Type : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    friend constexpr std::string_view EnumNames(Type) { return "Simple Sliced Tiled Filled"; }
    enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    friend constexpr std::string_view EnumNames(FillMethod) {
        return "Horizontal Vertical Radial90 Radial180 Radial360";
    }
    static void Describe(TypeInfo<Image>& type);

    SpriteHandle sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Portion shown of a Filled image, 0..1 (the renderer clamps; SetFillAmount clamps too).
    float fillAmount = 1;
    // Where the fill starts: for Horizontal 0 left / 1 right, Vertical 0 bottom / 1 top,
    // radial fills 0..3 for bottom, right, top, left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void SetFillAmount(float amount) { fillAmount = mathf::Clamp01(amount); }
    // Sizes the rect to the sprite's pixel size; nothing without a sprite.
    void SetNativeSize();
    // Sprite size in canvas units (0 x 0 without a sprite).
    Vector2 nativeSize() const;
};

}  // namespace engine
