#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class PointerEventType { Down, Move, Up, Cancel };

// One raw pointer event from the platform, delivered to pointer listeners during the
// input phase in the order the platform reported it. Positions in screen pixels, y up.
struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    int pointerId = 0;
    Vector2 position{0, 0};
    // Movement since this pointer's previous event (zero for Down).
    Vector2 delta{0, 0};
};

}  // namespace engine
