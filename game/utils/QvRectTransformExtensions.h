#pragma once

namespace engine {
class RectTransform;
}

namespace game {

// Edges of a UI rectangle relative to its anchors.
class QvRectTransformExtensions {
public:
    static void SetLeft(engine::RectTransform& that, float left);      // lower-left offset x = left
    static void SetRight(engine::RectTransform& that, float right);    // upper-right offset x = -right
    static void SetTop(engine::RectTransform& that, float top);        // upper-right offset y = -top
    static void SetBottom(engine::RectTransform& that, float bottom);  // lower-left offset y = bottom
};

}  // namespace game
