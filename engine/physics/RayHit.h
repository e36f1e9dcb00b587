#pragma once

#include "engine/core/Math.h"
#include "engine/physics/BodyId.h"

namespace engine {

// Where a ray met a body.
struct RayHit {
    BodyId body;
    Vector3 point{0, 0, 0};   // world position of the hit
    Vector3 normal{0, 0, 0};  // unit surface normal at the hit, facing the ray's origin side
    float distance = 0.0f;    // metres from the ray origin
};

}  // namespace engine
