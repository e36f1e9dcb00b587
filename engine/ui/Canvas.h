#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

constexpr std::string_view EnumNames(RenderMode) {
    return "ScreenSpaceOverlay ScreenSpaceCamera WorldSpace";
}

// The root of a UI tree. A screen-space canvas that is not inside another canvas covers
// the screen: its rect is the screen size divided by the scale factor and its Transform
// is placed so that world units are screen pixels. A world-space canvas keeps the pose
// and size it was given (UI on 3D models) and is not hit by pointer events.
class Canvas final : public Behaviour {
public:
    static void Describe(TypeInfo<Canvas>& type);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher orders draw over lower ones and get pointer events first.
    int sortingOrder = 0;
    // A nested canvas with this set takes its own sortingOrder instead of its root's.
    bool overrideSorting = false;
    bool pixelPerfect = false;

    // True when no ancestor has a Canvas.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Scale from canvas units to screen pixels (the scaler's factor; 1 without a scaler).
    float scaleFactor() const;
    // Sorting order used for hit testing and drawing.
    int EffectiveSortingOrder();

    // Lays out every canvas now (normally done before input and after LateUpdate).
    static void ForceUpdateCanvases();
    // Places a root screen canvas over the screen (the UI pass calls this).
    void UpdateScreenPlacement();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
