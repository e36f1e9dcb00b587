/*
 * Connects a collider to its object and to PhysicsWorld. Enabling and disabling are passed to the
 * world, while attachedRigidbody() and bounds() read the transform hierarchy on each call, so
 * neither needs the collider to have a body.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Half extents of the shape's own box (before its placement and the body's scale).
Vector3 LocalHalfExtents(const ShapeDesc& shape, Vector3& middle) {
    // Stays zero for the primitives, which are symmetric about their own origin; a mesh may lie
    // off-centre.
    middle = Vector3(0);
    switch (shape.type) {
        case ShapeType::Box:
            return shape.halfExtents;
        case ShapeType::Sphere:
            return Vector3(shape.radius);
        case ShapeType::Capsule:
            // The height never counts as less than the diameter: radius 0.5 with height 0.6 gives
            // 0.5 along Y, not 0.3.
            return Vector3(shape.radius, std::max(shape.radius, shape.height * 0.5f), shape.radius);
        case ShapeType::TriangleMesh: {
            if (shape.vertices.empty()) return Vector3(0);
            Vector3 lo = shape.vertices.front();
            Vector3 hi = lo;
            for (const Vector3& v : shape.vertices) {
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            middle = (lo + hi) * 0.5f;
            return (hi - lo) * 0.5f;
        }
    }
    return Vector3(0);
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // A Rigidbody that is not live is passed over and the search goes on to the parents.
        if (auto* body = t->gameObject().GetComponent<Rigidbody>(); body && body->_live) return body;
    }
    return nullptr;
}

PhysicsBounds Collider::bounds() const {
    ShapeDesc shape = LocalShape(true);
    Vector3 middle;
    Vector3 half = LocalHalfExtents(shape, middle);
    Matrix4 toWorld = transform().localToWorldMatrix();
    Vector3 lo(0);
    Vector3 hi(0);
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 gives (+x, -y, +z).
        Vector3 corner = middle + Vector3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                          (i & 4) ? half.z : -half.z);
        Vector3 local = shape.center + shape.orientation * corner;
        Vector3 world = Vector3(toWorld * Vector4(local, 1.0f));
        // The first corner seeds both limits; starting from zero would stretch the box to the
        // world origin.
        lo = i == 0 ? world : glm::min(lo, world);
        hi = i == 0 ? world : glm::max(hi, world);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Collider::OnEnable() {
    PhysicsWorld::Get().ColliderEnabled(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Find()) {
        physics->ColliderDisabled(*this);
    } else {
        _live = false;
    }
}

}  // namespace engine
