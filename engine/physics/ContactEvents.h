#pragma once

#include "engine/core/Math.h"
#include "engine/physics/BodyId.h"

namespace engine {

enum class TriggerEventType { Enter, Exit };

// A trigger began or stopped overlapping another body (of any kind). When both bodies
// are triggers, `trigger` is the one with the smaller id; the pair is reported once.
struct TriggerEvent {
    TriggerEventType type = TriggerEventType::Enter;
    BodyId trigger;
    BodyId other;
    // Index of the touching shape in each body's compound (0 for a single-shape body).
    int triggerShape = 0;
    int otherShape = 0;
};

// Two non-trigger bodies began (or stopped) touching; `a` has the smaller id.
struct CollisionEvent {
    BodyId a;
    BodyId b;
    // Index of the shape of each body that holds `point` (0 for a single-shape body).
    int shapeA = 0;
    int shapeB = 0;
    Vector3 point{0, 0, 0};   // world contact point (the deepest one of the pair)
    Vector3 normal{0, 0, 0};  // unit contact normal, pointing from b towards a
    // Velocity of a minus velocity of b at `point`, in m/s. For an enter event, taken
    // before the step's contact response (the impact velocity); for an exit, after it.
    Vector3 relativeVelocity{0, 0, 0};
};

}  // namespace engine
