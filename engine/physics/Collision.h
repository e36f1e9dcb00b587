#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, as seen by the object that receives the collision.
struct ContactPoint {
    Vector3 point{0, 0, 0};   // world position, metres
    Vector3 normal{0, 0, 0};  // unit normal pointing from the other collider towards this one
};

// What OnCollisionEnter hands to each component of one of the two objects: the other
// side of the contact. Valid for the call; the Refs read as empty once their object is gone.
struct Collision {
    Ref<Collider> collider;    // the other object's collider
    Ref<Rigidbody> rigidbody;  // the other collider's attached Rigidbody; empty for a static collider
    Ref<GameObject> gameObject;
    // The other object's velocity minus this one's at the contact, at impact, in m/s.
    Vector3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;

    // The other object's transform; null once it is gone.
    Transform* transform() const;
};

}  // namespace engine
