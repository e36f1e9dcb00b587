#pragma once

#include "engine/core/Math.h"

namespace engine {

// A world-space axis-aligned box around a collider, in metres.
struct PhysicsBounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size on each axis

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Edges count as inside.
    bool Contains(const Vector3& point) const {
        return glm::all(glm::greaterThanEqual(point, min())) && glm::all(glm::lessThanEqual(point, max()));
    }
};

}  // namespace engine
