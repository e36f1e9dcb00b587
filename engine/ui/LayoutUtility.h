#pragma once

namespace engine {

class RectTransform;

// Size queries the layout pass shares.
class LayoutUtility {
public:
    // Preferred size along `axis` (0 x, 1 y): a LayoutElement's value, else a layout
    // group's need, else a text's measured size or an image's sprite size, else the
    // current rect size.
    static float GetPreferredSize(RectTransform& rect, int axis);
    static float GetMinSize(RectTransform& rect, int axis);
    // Flexible weight along `axis` (0 when not set).
    static float GetFlexibleSize(RectTransform& rect, int axis);
    // Starts a layout pass: preferred sizes are computed once per object and pass.
    static void BeginPass();

private:
    static float ComputePreferredSize(RectTransform& rect, int axis);
};

}  // namespace engine
