#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Scales a screen canvas. With ScaleWithScreenSize (the default here: every canvas of the
// game scales to its reference) the factor blends the width and height ratios of the
// screen to the reference resolution on a log scale by matchWidthOrHeight (0 width, 1 height).
class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    friend constexpr std::string_view EnumNames(ScaleMode) {
        return "ConstantPixelSize ScaleWithScreenSize ConstantPhysicalSize";
    }
    enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    friend constexpr std::string_view EnumNames(ScreenMatchMode) {
        return "MatchWidthOrHeight Expand Shrink";
    }
    static void Describe(TypeInfo<CanvasScaler>& type);

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1248, 2688};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    // The factor for ConstantPixelSize.
    float scaleFactor = 1;
    float referencePixelsPerUnit = 100;

    // The factor for a screen of this size, in pixels.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    // The factor for the current Screen size.
    float CurrentScaleFactor() const;
};

}  // namespace engine
