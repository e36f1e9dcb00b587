#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries and settings of the current world's physics. Queries see triggers, bodies
// built since the last step and transform writes to static and dynamic bodies;
// kinematic bodies as of the last fixed step. Layer masks select layers by bit
// (LayerMask::GetMask, LayerBit).
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // True when the ray hits a collider within maxDistance metres on a layer in
    // layerMask; `hit` then holds the closest one. A collider containing the origin is
    // not hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
    // Every collider touching or inside the sphere, once per collider (a body with two
    // colliders inside is listed twice). Pointers are valid for the caller's frame code,
    // not to be stored.
    static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius,
                                                uint32_t layerMask = kAllLayers);

    // Whether colliders on layers a and b (0..31) stop colliding and raising trigger
    // events with each other.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // World gravity in m/s^2; (0, -9.81, 0) at start.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    // Pushes pending collider and transform changes into the scene now.
    static void SyncTransforms();
};

}  // namespace engine
