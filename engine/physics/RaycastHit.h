#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Where a ray met a collider (the component layer's answer; the scene answers with BodyRayHit).
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point{0, 0, 0};   // world position of the hit
    Vector3 normal{0, 0, 0};  // unit surface normal, facing the ray's origin side
    float distance = 0.0f;    // metres from the ray origin

    // The hit collider's attached Rigidbody; null for a static collider.
    Rigidbody* rigidbody() const;
    // The hit collider's transform; null when nothing was hit or it is gone.
    Transform* transform() const;
};

}  // namespace engine
