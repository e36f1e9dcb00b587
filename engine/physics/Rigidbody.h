#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

// Puts its object under physics: one body made of the solid colliders on the same
// object (a compound when there are several). A dynamic body writes its transform after
// every fixed step; a direct transform write teleports it. A kinematic body follows its
// transform and pushes what it sweeps. The fields are read at the next fixed step, query
// or call below, so they may be set at any time; without a solid collider on its object
// the Rigidbody has no body and the calls below do nothing (velocities read zero).
class Rigidbody final : public Component {
public:
    static void Describe(TypeInfo<Rigidbody>& type) {
        type.Name("Rigidbody")
            .Field("mass", &Rigidbody::mass)
            .Field("drag", &Rigidbody::drag)
            .Field("angularDrag", &Rigidbody::angularDrag)
            .Field("useGravity", &Rigidbody::useGravity)
            .Field("isKinematic", &Rigidbody::isKinematic)
            .Field("constraints", &Rigidbody::constraints);
    }

    float mass = 1.0f;          // kg, > 0
    float drag = 0.0f;          // per second: v *= 1 / (1 + drag * dt) each fixed step
    float angularDrag = 0.05f;  // per second, same rule for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;  // switching to kinematic zeroes the velocities
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // Linear velocity in m/s; setting it affects a dynamic body only.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& metresPerSecond);
    // Angular velocity in rad/s about world axes; setting it affects a dynamic body only.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);

    // The body's world pose (the transform's as of the last fixed step or write).
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports body and transform now.
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    // Kinematic: moves there during the next fixed step, pushing what it sweeps, and the
    // transform follows after it. Dynamic: a teleport at the next fixed step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Force: newtons over the next fixed step (dv = F dt / m); Acceleration: m/s^2 over the
    // next step; Impulse: dv = J / m now; VelocityChange: dv now. Dynamic bodies only.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A force at a world point: also turns the body about its centre.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Torque about world axes, in the units of `mode`.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `centre` (shifted down by upwardsModifier) with
    // force * (1 - d / radius), d the distance from the centre to the body's bounding box;
    // nothing at or beyond the radius.
    void AddExplosionForce(float explosionForce, const Vector3& centre, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // A resting dynamic body is skipped by the solver until something wakes it.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    // The body with this component's current fields pushed; null id when there is none.
    BodyId Prepare() const;

    bool _live = false;  // between OnEnable and OnDisable
    BodyId _body;
};

}  // namespace engine
