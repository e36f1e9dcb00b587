#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ShapeType { Box, Sphere, Capsule, TriangleMesh };

// A collision shape in the body's local space, placed at `center` and turned by
// `orientation` (a lone shape usually sits on the body's position). The body's scale is
// applied on top: to `center` and to boxes and meshes per axis, a sphere's radius by the
// largest |scale| component, a capsule's radius by max(|x|, |z|) and its height by |y|
// (the shape's own axes, so a turned shape under a non-uniform scale is approximate).
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vector3 center{0, 0, 0};                // metres, body space
    Quaternion orientation{1, 0, 0, 0};     // (w, x, y, z): identity
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // Box, metres
    float radius = 0.5f;                    // Sphere and Capsule, metres
    float height = 2.0f;                    // Capsule: tip to tip along local Y, caps included, metres
    std::vector<Vector3> vertices;          // TriangleMesh: local positions (static bodies only)
    std::vector<uint32_t> indices;          // TriangleMesh: three vertex indices per triangle

    static ShapeDesc Box(const Vector3& halfExtents) {
        ShapeDesc s;
        s.type = ShapeType::Box;
        s.halfExtents = halfExtents;
        return s;
    }
    static ShapeDesc Sphere(float radius) {
        ShapeDesc s;
        s.type = ShapeType::Sphere;
        s.radius = radius;
        return s;
    }
    static ShapeDesc Capsule(float radius, float height) {
        ShapeDesc s;
        s.type = ShapeType::Capsule;
        s.radius = radius;
        s.height = height;
        return s;
    }
    static ShapeDesc Mesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
        ShapeDesc s;
        s.type = ShapeType::TriangleMesh;
        s.vertices = std::move(vertices);
        s.indices = std::move(indices);
        return s;
    }
};

}  // namespace engine
