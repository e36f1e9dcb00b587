#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine::testing {

// World-space triangles as the engine hands them to NavMesh::Build.
struct TriangleSoup {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    // A quad a-b-c-d wound so that its normal points along `outward`.
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward);
    // A solid box: all six faces, facing out.
    void AddBox(Vector3 min, Vector3 max);
};

// Platform A (top at y = 0, x in [-10, -2]) and platform B (top at y = 2, x in [4, 12]),
// both z in [-5, 5], joined by a 4 m wide ramp (about 18 degrees) from x = -2 to x = 4.
TriangleSoup TwoPlatformsWithRamp();
inline constexpr float kPlatformBHeight = 2.0f;

// A flat floor of `size` x `size` metres centred on the origin at y = 0.
TriangleSoup Floor(float size);

}  // namespace engine::testing
