/*
 * Turns a screen size into the number of pixels per canvas unit, either from a fixed factor or
 * from the ratios of screen to reference size. Nothing is cached, so a changed field or Screen
 * size shows in the next call.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"

#include <cmath>

#include "engine/graphics/Screen.h"

namespace engine {

void CanvasScaler::Describe(TypeInfo<CanvasScaler>& type) {
    type.Name("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode, {{"enum", "int"}})
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode, {{"enum", "int"}})
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (uiScaleMode != ScaleMode::ScaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    // Sizes must be positive: a zero would break the division or send log2 to minus infinity, so
    // the factor falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1.f;
    float wr = screenWidth / referenceResolution.x;
    float hr = screenHeight / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(wr, hr);
        case ScreenMatchMode::Shrink:
            return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            float match = mathf::Clamp01(matchWidthOrHeight);
            // Ratios of 2 and 0.5 with match 0.5 have logs 1 and -1, which blend to 0 and give
            // factor 1; a plain average would give 1.25.
            float logScale = mathf::LerpUnclamped(std::log2(wr), std::log2(hr), match);
            return std::exp2(logScale);
        }
    }
}

float CanvasScaler::CurrentScaleFactor() const {
    return ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

}  // namespace engine
