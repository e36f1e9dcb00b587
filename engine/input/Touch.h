#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where a touch is in its life during the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse, as pointer 0) as seen during the current frame. Positions
// are screen pixels with the origin at the bottom-left and y up.
struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    // Movement since the previous frame, in pixels.
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
