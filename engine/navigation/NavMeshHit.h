#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where a ray cast along the navigation mesh surface met the mesh boundary.
struct NavMeshHit {
    // The point on the boundary, on the surface (world space).
    Vector3 position{0, 0, 0};
    // Horizontal normal of the boundary edge that stopped the ray (zero when the ray
    // could not start on the mesh).
    Vector3 normal{0, 0, 0};
    // Distance from the (projected) start to `position`, in metres.
    float distance = 0;
};

}  // namespace engine
