/*
 * Forwards the component's calls to its body in the physics scene. They go through Prepare first,
 * which builds a queued body and pushes changed fields and transform, so a force added right after
 * setting mass acts on the new mass. A null id from Prepare means there is no body, and each
 * method then skips the scene call or returns a fallback.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

BodyId Rigidbody::Prepare() const {
    // Returns before touching PhysicsWorld::Get, so a disabled component doesn't create the
    // service.
    if (!_live) return {};
    // The getters are const, but preparing may rebuild the body and change _body.
    return PhysicsWorld::Get().Prepare(const_cast<Rigidbody&>(*this));
}

Vector3 Rigidbody::velocity() const {
    BodyId id = Prepare();
    return id ? PhysicsWorld::Get().scene().Velocity(id) : Vector3(0);
}

void Rigidbody::SetVelocity(const Vector3& metresPerSecond) {
    if (BodyId id = Prepare()) PhysicsWorld::Get().scene().SetVelocity(id, metresPerSecond);
}

Vector3 Rigidbody::angularVelocity() const {
    BodyId id = Prepare();
    return id ? PhysicsWorld::Get().scene().AngularVelocity(id) : Vector3(0);
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    if (BodyId id = Prepare()) PhysicsWorld::Get().scene().SetAngularVelocity(id, radiansPerSecond);
}

Vector3 Rigidbody::position() const {
    BodyId id = Prepare();
    // Without a body the transform is the only pose there is.
    return id ? PhysicsWorld::Get().scene().GetPose(id).position : transform().position();
}

Quaternion Rigidbody::rotation() const {
    BodyId id = Prepare();
    return id ? PhysicsWorld::Get().scene().GetPose(id).rotation : transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
    // The transform moves even when there is no body.
    transform().SetPosition(position);
    if (BodyId id = Prepare()) {
        BodyPose pose{transform().position(), transform().rotation()};
        // Needed for a kinematic body: the sync in Prepare only gives it a target to reach during
        // the next step, while this moves it now.
        PhysicsWorld::Get().scene().SetPose(id, pose);
        PhysicsWorld::Get().Teleported(id, pose);
    }
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    transform().SetRotation(rotation);
    if (BodyId id = Prepare()) {
        BodyPose pose{transform().position(), transform().rotation()};
        PhysicsWorld::Get().scene().SetPose(id, pose);
        PhysicsWorld::Get().Teleported(id, pose);
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    BodyId id = Prepare();
    if (!id) return;
    PhysicsWorld& physics = PhysicsWorld::Get();
    // Starts from the body's current pose, so the rotation is kept.
    BodyPose pose = physics.scene().GetPose(id);
    pose.position = position;
    physics.scene().SetKinematicTarget(id, pose);
    // WriteBack skips kinematic bodies unless asked, so without this the transform would stay
    // behind.
    physics.FollowBodyAfterStep(id);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    BodyId id = Prepare();
    if (!id) return;
    PhysicsWorld& physics = PhysicsWorld::Get();
    BodyPose pose = physics.scene().GetPose(id);
    pose.rotation = rotation;
    physics.scene().SetKinematicTarget(id, pose);
    physics.FollowBodyAfterStep(id);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (BodyId id = Prepare()) PhysicsWorld::Get().scene().AddForce(id, force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (BodyId id = Prepare()) PhysicsWorld::Get().scene().AddForceAtPosition(id, force, position, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (BodyId id = Prepare()) PhysicsWorld::Get().scene().AddTorque(id, torque, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (BodyId id = Prepare())
        PhysicsWorld::Get().scene().AddExplosionForce(id, explosionForce, centre, radius, upwardsModifier,
                                                      mode);
}

bool Rigidbody::IsSleeping() const {
    BodyId id = Prepare();
    // No body reads as not sleeping.
    return id && PhysicsWorld::Get().scene().IsSleeping(id);
}

void Rigidbody::WakeUp() {
    BodyId id = Prepare();
    if (!id || isKinematic) return;
    // A zero velocity change wakes the body without changing its motion.
    PhysicsWorld::Get().scene().AddForce(id, Vector3(0), ForceMode::VelocityChange);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().RigidbodyEnabled(*this);
}

void Rigidbody::OnDisable() {
    // Uses Find because Get would create the service during teardown. With no physics left, only
    // the flag needs clearing.
    if (PhysicsWorld* physics = PhysicsWorld::Find()) {
        physics->RigidbodyDisabled(*this);
    } else {
        _live = false;
    }
}

}  // namespace engine
