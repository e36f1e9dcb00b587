/*
 * Forwards the static physics calls to the current PhysicsWorld and its scene. Ray and overlap
 * queries first push pending changes through Synced(), then map the body and shape index of each
 * result back to a Collider, dropping results that have none. The layer and gravity settings go
 * straight to the scene without a sync.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// The world's physics with its pending changes pushed, ready for a query.
PhysicsWorld& Synced() {
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.SyncTransforms();
    return physics;
}

bool ToHit(const PhysicsWorld& physics, const BodyRayHit& rayHit, RaycastHit& hit) {
    // The body alone is not enough: several colliders can be shapes of one Rigidbody's body.
    Collider* collider = physics.ColliderOf(rayHit.body, rayHit.shape);
    if (!collider) return false;
    hit.collider = Ref<Collider>(collider);
    hit.point = rayHit.point;
    hit.normal = rayHit.normal;
    hit.distance = rayHit.distance;
    return true;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
    PhysicsWorld& physics = Synced();
    std::optional<BodyRayHit> rayHit = physics.scene().Raycast(origin, direction, maxDistance, layerMask);
    // The order matters: rayHit is dereferenced only once it is known to hold a value.
    return rayHit && ToHit(physics, *rayHit, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask) {
    RaycastHit unused;
    // Passing a RaycastHit selects the overload above, so this does not call itself.
    return Raycast(origin, direction, unused, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask) {
    PhysicsWorld& physics = Synced();
    std::vector<RaycastHit> hits;
    for (const BodyRayHit& rayHit : physics.scene().RaycastAll(origin, direction, maxDistance, layerMask)) {
        RaycastHit hit;
        // Nothing is sorted here; the nearest-first order is the one the scene returns.
        if (ToHit(physics, rayHit, hit)) hits.push_back(hit);
    }
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask) {
    PhysicsWorld& physics = Synced();
    std::vector<Collider*> colliders;
    for (const ShapeHit& hit : physics.scene().OverlapSphereShapes(centre, radius, layerMask)) {
        if (Collider* collider = physics.ColliderOf(hit.body, hit.shape)) colliders.push_back(collider);
    }
    return colliders;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The scene stores whether two layers collide, the opposite of `ignore`, hence the negation
    // here and in the getter.
    PhysicsWorld::Get().scene().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !PhysicsWorld::Get().scene().LayersCollide(layerA, layerB);
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().scene().Gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Get().scene().SetGravity(gravity);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

}  // namespace engine
