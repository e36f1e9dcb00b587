/*
 * Builds the triangle maps that the navigation tests use. Boxes, the ramp and the floor all go
 * through AddQuad, which appends four vertices and two triangles and fixes the winding from the
 * outward direction it is given. Callers may therefore list corners in either rotation, as long as
 * they go around the quad.
 */
#include "tests/engine/navigation/NavTestMaps.h"

namespace engine::testing {

void TriangleSoup::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // Front faces: the cross product of the first two edges points out of the surface.
    const bool keep = glm::dot(glm::cross(b - a, c - a), outward) > 0;
    const int order[6] = {0, 1, 2, 0, 2, 3};
    // When the corners wind the wrong way, 1 and 3 trade places while 0 and 2 stay: 0,1,2, 0,2,3
    // becomes 0,3,2, 0,2,1.
    for (int i : order) triangles.push_back(base + (keep ? i : (i == 0 ? 0 : 4 - i)));
}

void TriangleSoup::AddBox(Vector3 lo, Vector3 hi) {
    auto p = [&](int x, int y, int z) { return Vector3(x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z); };
    AddQuad(p(0, 1, 0), p(0, 1, 1), p(1, 1, 1), p(1, 1, 0), vec3::up);
    AddQuad(p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1), vec3::down);
    AddQuad(p(0, 0, 0), p(0, 1, 0), p(1, 1, 0), p(1, 0, 0), vec3::back);
    AddQuad(p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1), vec3::forward);
    AddQuad(p(0, 0, 0), p(0, 0, 1), p(0, 1, 1), p(0, 1, 0), vec3::left);
    AddQuad(p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1), vec3::right);
}

TriangleSoup TwoPlatformsWithRamp() {
    TriangleSoup soup;
    soup.AddBox({-10, -1, -5}, {-2, 0, 5});
    soup.AddBox({4, -1, -5}, {12, kPlatformBHeight, 5});
    soup.AddQuad({-2, 0, -2}, {-2, 0, 2}, {4, kPlatformBHeight, 2}, {4, kPlatformBHeight, -2}, vec3::up);
    return soup;
}

TriangleSoup Floor(float size) {
    TriangleSoup soup;
    const float h = size / 2;
    soup.AddQuad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, vec3::up);
    return soup;
}

}  // namespace engine::testing
