#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class Collider;
class Rigidbody;

// The physics of one world: a PhysicsScene whose bodies mirror the enabled colliders and
// rigidbodies of active objects, stepped once per fixed step (Phase::FixedStep, after the
// components' FixedUpdate). Each step pushes transform changes into the scene (kinematic
// and follower bodies as targets, static and dynamic ones as teleports), steps it by
// Time::fixedDeltaTime, writes dynamic bodies' poses to their transforms, then calls
// OnTriggerEnter/OnTriggerExit/OnCollisionEnter on every component of both objects.
// Reached with PhysicsWorld::Get(); main thread only.
class PhysicsWorld final : public WorldService {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current world's physics, created on first use.
    static PhysicsWorld& Get();
    // The current world's physics when it exists; null otherwise (teardown paths).
    static PhysicsWorld* Find();

    PhysicsScene& scene() { return _scene; }
    // Builds the bodies of newly enabled colliders and pushes transform and field changes,
    // so that queries made between steps see them (kinematic bodies move at the step).
    void SyncTransforms();
    // The collider behind one shape of a scene body; null when none (or gone).
    Collider* ColliderOf(BodyId body, int shape) const;
    size_t BodyCount() const { return _records.size(); }

    // Component hooks.
    void ColliderEnabled(Collider& collider);
    void ColliderDisabled(Collider& collider);
    void RigidbodyEnabled(Rigidbody& body);
    void RigidbodyDisabled(Rigidbody& body);
    // Builds the rigidbody's body if it is pending and pushes its fields and pose; returns
    // its id (null when it has no body).
    BodyId Prepare(Rigidbody& body);
    // Kinematic MovePosition/MoveRotation: the transform follows the body after the step.
    void FollowBodyAfterStep(BodyId body);
    // A teleport through the Rigidbody: the body and transform now agree on `pose`.
    void Teleported(BodyId body, const BodyPose& pose);

private:
    enum class Kind { Dynamic, Kinematic, Follower, Static };
    struct Pushed {
        float mass = 1.0f;
        float drag = 0.0f;
        float angularDrag = 0.05f;
        bool useGravity = true;
        bool isKinematic = false;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
    };
    // One scene body and what it mirrors.
    struct Record {
        Ref<GameObject> object;                // whose transform the body follows or writes
        Ref<Rigidbody> rigidbody;              // the Rigidbody whose body this is; empty for a collider's own
        std::vector<Ref<Collider>> colliders;  // by shape index
        std::vector<ShapeDesc> shapes;         // as built, without mesh data
        std::vector<uint32_t> shapeVersions;
        std::vector<bool> triggers;
        Vector3 scale{1, 1, 1};
        int layer = 0;
        Kind kind = Kind::Static;
        Pushed pushed;
        BodyPose pose;      // the transform's pose when body and transform last agreed
        BodyPose bodyPose;  // the body's pose then
        bool followBody = false;
    };

    void Tick();
    void BuildPending();
    void Build(GameObject& object);
    BodyId CreateRecord(GameObject& object, const std::vector<Collider*>& colliders, Rigidbody* rigidbody);
    void Invalidate(GameObject& object);
    void RemoveBodies(uint64_t objectId);
    // Pushes field, shape and pose changes of one record; false when its object must be rebuilt.
    bool Sync(BodyId id, Record& record);
    void PushFields(BodyId id, Record& record, const Rigidbody& body);
    void WriteBack();
    void DeliverEvents();

    World& _world;
    SystemHandle _system;
    PhysicsScene _scene;
    std::map<BodyId, Record> _records;
    std::unordered_map<uint64_t, std::vector<BodyId>> _bodiesByObject;  // instance id -> bodies
    std::vector<Ref<GameObject>> _pending;
    std::unordered_set<uint64_t> _pendingIds;
};

}  // namespace engine
