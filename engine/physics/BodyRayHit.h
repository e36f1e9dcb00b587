#pragma once

#include "engine/core/Math.h"
#include "engine/physics/BodyId.h"

namespace engine {

// Where a ray met a body of the physics scene (the component layer answers with RaycastHit).
struct BodyRayHit {
    BodyId body;
    int shape = 0;            // index in the body's compound (0 for a single-shape body)
    Vector3 point{0, 0, 0};   // world position of the hit
    Vector3 normal{0, 0, 0};  // unit surface normal at the hit, facing the ray's origin side
    float distance = 0.0f;    // metres from the ray origin
};

// One shape of one body, as found by a shape-level overlap query.
struct ShapeHit {
    BodyId body;
    int shape = 0;  // index in the body's compound (0 for a single-shape body)

    friend constexpr bool operator==(const ShapeHit&, const ShapeHit&) = default;
};

}  // namespace engine
