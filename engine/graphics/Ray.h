#pragma once

#include "engine/core/Math.h"

namespace engine {

// A half-line in world space; the direction is unit length.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& rayOrigin, const Vector3& rayDirection)
        : origin(rayOrigin),
          direction(glm::length(rayDirection) > 0 ? glm::normalize(rayDirection) : Vector3{0, 0, 1}) {}
    // The point `distance` world units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
