#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BodyDesc.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/BodyRayHit.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

// A rigid-body world, Y up, gravity (0, -9.81, 0) m/s^2, advanced one fixed step at a
// time. Bodies are addressed by BodyId; every call taking an id logs an error and does
// nothing (or returns a zero value) when the id names no live body. Single-threaded:
// call from the thread that owns the scene.
//
// Contacts: a pair starts touching when its deepest contact point reaches zero
// separation and stops when the bodies separate by more than 2 cm (the gap keeps a
// resting pair from flickering). Pairs of two static bodies, and kinematic-kinematic or
// kinematic-static pairs without a trigger, are never considered.
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // World gravity in m/s^2, applied to dynamic bodies that use gravity.
    void SetGravity(const Vector3& gravity);
    Vector3 Gravity() const;

    // Whether bodies on layers a and b (0..31) collide, raise trigger events with each
    // other at all. Every pair collides initially. Takes effect for touching pairs at the
    // next step (they report their exit then).
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Creates a body; returns the null id (and logs why) when the description is
    // invalid: bad layer, non-finite pose, non-positive size or dynamic mass, a mesh on
    // a body that is not static, out-of-range mesh indices.
    BodyId CreateBody(const BodyDesc& desc);
    // Removes a body now. Its pairs vanish silently: no exit event is ever reported for
    // a destroyed body, and bodies resting on it wake up.
    void DestroyBody(BodyId id);
    bool IsAlive(BodyId id) const;
    size_t BodyCount() const;

    // Replaces the body's shapes (read as BodyDesc::compound, under `scale`), keeping its
    // kind, pose, velocities and touching pairs (they report no exit and enter for the
    // swap); logs and keeps the old shapes when the new ones are invalid.
    void SetShapes(BodyId id, const std::vector<ShapeDesc>& shapes, const Vector3& scale);

    // Teleports the body (any kind): queries see the new pose at once, velocities are
    // kept, a pending kinematic target is dropped, a sleeping body wakes.
    void SetPose(BodyId id, const BodyPose& pose);
    BodyPose GetPose(BodyId id) const;
    // Moves the body to `pose` during the next step. A kinematic body gets the velocity
    // that covers the move in that step, so it pushes what it sweeps; any other body is
    // teleported at the start of the step.
    void SetKinematicTarget(BodyId id, const BodyPose& pose);

    // Linear velocity in m/s. Setting it affects dynamic bodies only (a kinematic body's
    // velocity is the one of its last target move).
    void SetVelocity(BodyId id, const Vector3& metresPerSecond);
    Vector3 Velocity(BodyId id) const;
    // Angular velocity in rad/s about world axes; setting affects dynamic bodies only.
    void SetAngularVelocity(BodyId id, const Vector3& radiansPerSecond);
    Vector3 AngularVelocity(BodyId id) const;

    // Mass in kg (> 0); kept for kinematic bodies and used when they turn dynamic.
    void SetMass(BodyId id, float mass);
    float Mass(BodyId id) const;
    // Linear and angular drag per second (>= 0).
    void SetDrag(BodyId id, float drag);
    void SetAngularDrag(BodyId id, float angularDrag);
    // Switches between kinematic and dynamic; a static body cannot be switched. Turning
    // kinematic zeroes the velocities.
    void SetKinematic(BodyId id, bool kinematic);
    void SetUseGravity(BodyId id, bool useGravity);
    void SetTrigger(BodyId id, bool trigger);
    void SetConstraints(BodyId id, BodyConstraints constraints);
    void SetLayer(BodyId id, int layer);
    // A disabled body leaves the simulation and all queries but keeps its state; pairs it
    // was in report their exit at the next step.
    void SetEnabled(BodyId id, bool enabled);
    bool IsEnabled(BodyId id) const;
    // True when a dynamic body has come to rest and is skipped by the solver until
    // something wakes it (a force, a velocity or pose write, a body touching it).
    bool IsSleeping(BodyId id) const;

    void SetUserData(BodyId id, uint64_t userData);
    uint64_t UserData(BodyId id) const;

    // Forces act on dynamic bodies only and wake them. Force and Acceleration are
    // accumulated and applied over the next step; Impulse and VelocityChange now.
    void AddForce(BodyId id, const Vector3& force, ForceMode mode = ForceMode::Force);
    // Force at a world point: the force plus the torque it exerts about the body's centre.
    void AddForceAtPosition(BodyId id, const Vector3& force, const Vector3& point,
                            ForceMode mode = ForceMode::Force);
    // Torque about world axes (N*m for Force, N*m*s for Impulse, rad/s^2 or rad/s for the
    // mass-free modes).
    void AddTorque(BodyId id, const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Explosion of `force` at `centre` with linear fall-off: force * (1 - d / radius),
    // where d is the distance from the centre to the closest point of the body's world
    // bounding box (0 when the centre is inside it); nothing at or beyond the radius; a
    // radius <= 0 means no fall-off. It pushes the body's centre away from the centre
    // shifted down by upwardsModifier along Y (straight up when they coincide).
    void AddExplosionForce(BodyId id, float force, const Vector3& centre, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Advances the world by one fixed step of dtSeconds (> 0): applies accumulated forces,
    // gravity and drag (v *= 1 / (1 + drag * dt)), moves kinematic bodies to their
    // targets, resolves contacts, then collects this step's contact events.
    void Step(float dtSeconds);

    // Events of the last step, in id order, each pair once per transition. The lists are
    // replaced by the next Step; a body destroyed since may still be named (IsAlive).
    const std::vector<TriggerEvent>& TriggerEvents() const;
    const std::vector<CollisionEvent>& CollisionEnterEvents() const;
    const std::vector<CollisionEvent>& CollisionExitEvents() const;

    // Closest body along the ray within maxDistance metres on a layer in layerMask,
    // triggers included. `direction` need not be normalised. A convex body containing
    // the origin is not hit.
    std::optional<BodyRayHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      uint32_t layerMask = kAllLayers) const;
    // Every shape along the ray (its nearest hit each: one per body unless compound),
    // nearest first.
    std::vector<BodyRayHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       uint32_t layerMask = kAllLayers) const;
    // Bodies touching or inside the sphere on a layer in layerMask, triggers included,
    // in id order.
    std::vector<BodyId> OverlapSphere(const Vector3& centre, float radius,
                                      uint32_t layerMask = kAllLayers) const;
    // The same query shape by shape: every shape of a compound that touches the sphere
    // is listed, in (body id, shape index) order.
    std::vector<ShapeHit> OverlapSphereShapes(const Vector3& centre, float radius,
                                              uint32_t layerMask = kAllLayers) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
