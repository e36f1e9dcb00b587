/*
 * Mirrors colliders and rigidbodies into a physics scene, steps it and reports contacts to
 * components. The enable and disable hooks drop an object's bodies at once and queue it; new
 * bodies are built at the next SyncTransforms, or by Prepare for a single rigidbody. Each body has
 * a Record of the values last pushed, and Sync compares the live components with it to send only
 * differences. _records, _bodiesByObject and the _body ids held by components must agree, so
 * bodies are made in CreateRecord and destroyed in RemoveBodies.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr const char* kLogCategory = "physics";

// Covers the plain shape fields only; Sync pairs it with _shapeVersion to catch changes that these
// fields don't show.
bool SameShape(const ShapeDesc& a, const ShapeDesc& b) {
    return a.type == b.type && a.center == b.center && a.orientation == b.orientation &&
           a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height;
}

bool operator!=(const BodyPose& a, const BodyPose& b) {
    return a.position != b.position || a.rotation != b.rotation;
}

BodyPose PoseOf(const Transform& transform) {
    return {transform.position(), transform.rotation()};
}

// A layer outside the physics range falls back to 0: both -1 and kPhysicsLayerCount give 0.
int BodyLayer(const GameObject& object) {
    return object.layer >= 0 && object.layer < kPhysicsLayerCount ? object.layer : 0;
}

// Calls `hook` on every live component of `object` while the object stays active and
// `keepGoing` holds; components added or destroyed by a hook are seen as they are.
template <class Hook, class KeepGoing>
void SendToComponents(GameObject& object, const Hook& hook, const KeepGoing& keepGoing) {
    // Turns null if a hook destroys the object, which the loop tests before each call.
    Ref<GameObject> self(&object);
    // Walks a snapshot, because a hook may change the object's component list during the loop. A
    // component added by a hook is not called for this event.
    std::vector<Ref<Component>> parts;
    parts.reserve(object.components().size());
    for (const auto& part : object.components()) parts.emplace_back(part.get());
    for (const Ref<Component>& part : parts) {
        if (!self || !self->activeInHierarchy() || !keepGoing()) return;
        if (Component* component = part.get()) hook(*component);
    }
}

// The objects that hear about a collider's contacts: its own and, when different, its
// attached Rigidbody's.
std::vector<Ref<GameObject>> Receivers(Collider& collider) {
    std::vector<Ref<GameObject>> out{Ref<GameObject>(&collider.gameObject())};
    // Without the second test, a collider on the same object as its Rigidbody would hear each
    // event twice.
    if (Rigidbody* body = collider.attachedRigidbody(); body && &body->gameObject() != &collider.gameObject())
        out.emplace_back(&body->gameObject());
    return out;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : _world(world) {
    // Constructing the service is what starts the stepping, since Tick is registered here.
    _system = world.AddSystem(Phase::FixedStep, SystemOrder::Physics, [this] { Tick(); });
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return World::Get().Service<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    World* world = World::Current();
    return world ? world->FindService<PhysicsWorld>() : nullptr;
}

// ---- component hooks ------------------------------------------------------------------

void PhysicsWorld::ColliderEnabled(Collider& collider) {
    collider._live = true;
    Invalidate(collider.gameObject());
}

void PhysicsWorld::ColliderDisabled(Collider& collider) {
    // With the flag cleared, the later Build skips this collider. The object is still queued
    // because its other colliders need their bodies back.
    collider._live = false;
    Invalidate(collider.gameObject());
}

void PhysicsWorld::RigidbodyEnabled(Rigidbody& body) {
    body._live = true;
    // Colliders below change from static to following this body.
    for (Collider* collider : body.GetComponentsInChildren<Collider>(true))
        Invalidate(collider->gameObject());
    // Queued even if it has no collider; a repeat of an object from the loop is dropped by
    // _pendingIds.
    Invalidate(body.gameObject());
}

void PhysicsWorld::RigidbodyDisabled(Rigidbody& body) {
    // Build treats a rigidbody that isn't live as absent, so the solid colliders it had joined get
    // separate bodies again.
    body._live = false;
    for (Collider* collider : body.GetComponentsInChildren<Collider>(true))
        Invalidate(collider->gameObject());
    Invalidate(body.gameObject());
}

// Removal is immediate but building is deferred, so several changes to one object before the next
// sync cost one rebuild. The id set keeps the object from being queued twice.
void PhysicsWorld::Invalidate(GameObject& object) {
    RemoveBodies(object.GetInstanceID());
    if (_pendingIds.insert(object.GetInstanceID()).second) _pending.emplace_back(&object);
}

void PhysicsWorld::RemoveBodies(uint64_t objectId) {
    auto found = _bodiesByObject.find(objectId);
    if (found == _bodiesByObject.end()) return;
    for (BodyId id : found->second) {
        auto record = _records.find(id);
        if (record == _records.end()) continue;
        for (const Ref<Collider>& collider : record->second.colliders) {
            // The id test leaves alone a collider that already points to a different body.
            if (Collider* c = collider.get(); c && c->_body == id) c->_body = {};
        }
        if (Rigidbody* body = record->second.rigidbody.get(); body && body->_body == id) body->_body = {};
        _records.erase(record);
        _scene.DestroyBody(id);
    }
    // Erased last, because the loop above walks the vector stored in this entry.
    _bodiesByObject.erase(found);
}

// ---- building -------------------------------------------------------------------------

void PhysicsWorld::BuildPending() {
    if (_pending.empty()) return;
    std::vector<Ref<GameObject>> pending;
    // Swapped out first, so an object queued during the builds waits for the next round instead of
    // changing the list being walked.
    pending.swap(_pending);
    _pendingIds.clear();
    for (const Ref<GameObject>& object : pending) {
        if (GameObject* o = object.get()) Build(*o);
    }
}

// Splits the live colliders into one compound for the Rigidbody and one body for each of the rest.
// With a live Rigidbody, a box, a sphere, a trigger and a mesh give three bodies: box and sphere
// together, then the trigger and the mesh alone. Old bodies go before the active check, so an
// inactive object ends up with none.
void PhysicsWorld::Build(GameObject& object) {
    RemoveBodies(object.GetInstanceID());
    if (!object.activeInHierarchy()) return;
    Rigidbody* rigidbody = object.GetComponent<Rigidbody>();
    if (rigidbody && !rigidbody->_live) rigidbody = nullptr;
    std::vector<Collider*> solid;
    std::vector<Collider*> own;
    for (Collider* collider : object.GetComponents<Collider>()) {
        if (!collider->_live) continue;
        bool mesh = collider->LocalShape(false).type == ShapeType::TriangleMesh;
        (rigidbody && !collider->isTrigger && !mesh ? solid : own).push_back(collider);
    }
    if (rigidbody && !solid.empty()) CreateRecord(object, solid, rigidbody);
    for (Collider* collider : own) CreateRecord(object, {collider}, nullptr);
}

BodyId PhysicsWorld::CreateRecord(GameObject& object, const std::vector<Collider*>& colliders,
                                  Rigidbody* rigidbody) {
    Record record;
    record.object = Ref<GameObject>(&object);
    record.rigidbody = Ref<Rigidbody>(rigidbody);
    record.scale = object.transform().lossyScale();
    record.layer = BodyLayer(object);
    record.pose = PoseOf(object.transform());
    record.bodyPose = record.pose;

    BodyDesc desc;
    // The order sets the shape index: collider i becomes shape i, which ColliderOf relies on. The
    // scene gets the full shape, while the record keeps the one without mesh data for comparing.
    for (Collider* collider : colliders) {
        desc.compound.push_back(collider->LocalShape(true));
        record.colliders.emplace_back(collider);
        record.shapes.push_back(collider->LocalShape(false));
        record.shapeVersions.push_back(collider->_shapeVersion);
        record.triggers.push_back(collider->isTrigger);
    }
    desc.position = record.pose.position;
    desc.rotation = record.pose.rotation;
    desc.scale = record.scale;
    desc.layer = record.layer;
    // A trigger arrives here alone, since Build keeps triggers out of compounds.
    desc.isTrigger = colliders.size() == 1 && colliders.front()->isTrigger;
    if (rigidbody) {
        record.kind = rigidbody->isKinematic ? Kind::Kinematic : Kind::Dynamic;
        // Holds the same values as desc, so the first PushFields finds nothing to send.
        record.pushed = {rigidbody->mass,       rigidbody->drag,        rigidbody->angularDrag,
                         rigidbody->useGravity, rigidbody->isKinematic, rigidbody->constraints};
        desc.mass = rigidbody->mass;
        desc.drag = rigidbody->drag;
        desc.angularDrag = rigidbody->angularDrag;
        desc.useGravity = rigidbody->useGravity;
        desc.isKinematic = rigidbody->isKinematic;
        desc.constraints = rigidbody->constraints;
        // Followers use this same object id as their group, which ties them to the main body.
        desc.group = object.GetInstanceID();
    } else {
        // Without a rigidbody there is exactly one collider, so the front entry describes the
        // whole body.
        bool mesh = record.shapes.front().type == ShapeType::TriangleMesh;
        Rigidbody* attached = colliders.front()->attachedRigidbody();
        // A mesh stays static even under a Rigidbody; Sync then moves it with SetPose rather than
        // with a kinematic target.
        record.kind = attached && !mesh ? Kind::Follower : Kind::Static;
        // The parts of one moving object leave each other alone.
        if (attached) desc.group = attached->gameObject().GetInstanceID();
        desc.isStatic = record.kind == Kind::Static;
        desc.isKinematic = record.kind == Kind::Follower;
    }

    BodyId id = _scene.CreateBody(desc);
    // On failure nothing is stored and the components keep their empty ids. No retry happens until
    // the object is invalidated again.
    if (!id) {
        Log::Error(Str("PhysicsWorld: no body for '", object.name, "' (see the previous error)"),
                   kLogCategory);
        return {};
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        colliders[i]->_body = id;
        colliders[i]->_shapeIndex = static_cast<int>(i);
    }
    if (rigidbody) rigidbody->_body = id;
    _records.emplace(id, std::move(record));
    _bodiesByObject[object.GetInstanceID()].push_back(id);
    return id;
}

// ---- syncing --------------------------------------------------------------------------

void PhysicsWorld::PushFields(BodyId id, Record& record, const Rigidbody& body) {
    // The fields are public and have no setters, so changes are found by comparing with the last
    // value sent.
    Pushed& pushed = record.pushed;
    if (body.mass != pushed.mass) {
        _scene.SetMass(id, body.mass);
        pushed.mass = body.mass;
    }
    if (body.drag != pushed.drag) {
        _scene.SetDrag(id, body.drag);
        pushed.drag = body.drag;
    }
    if (body.angularDrag != pushed.angularDrag) {
        _scene.SetAngularDrag(id, body.angularDrag);
        pushed.angularDrag = body.angularDrag;
    }
    if (body.useGravity != pushed.useGravity) {
        _scene.SetUseGravity(id, body.useGravity);
        pushed.useGravity = body.useGravity;
    }
    if (body.constraints != pushed.constraints) {
        _scene.SetConstraints(id, body.constraints);
        pushed.constraints = body.constraints;
    }
    if (body.isKinematic != pushed.isKinematic) {
        _scene.SetKinematic(id, body.isKinematic);
        pushed.isKinematic = body.isKinematic;
        // The kind must change with the flag, since it decides how Sync moves the body and whether
        // WriteBack reads it.
        record.kind = body.isKinematic ? Kind::Kinematic : Kind::Dynamic;
        // Turning dynamic: the body starts from where the transform is now.
        record.followBody = false;
        _scene.SetPose(id, PoseOf(record.object->transform()));
        // Sync compares poses right after this call; updating both here keeps it from sending the
        // same move again.
        record.pose = record.bodyPose = PoseOf(record.object->transform());
    }
}

// May return false after some changes were already pushed. That does no harm to the result,
// because the callers then replace the object's bodies.
bool PhysicsWorld::Sync(BodyId id, Record& record) {
    GameObject* object = record.object.get();
    if (!object) return false;
    Transform& transform = object->transform();

    int layer = BodyLayer(*object);
    if (layer != record.layer) {
        _scene.SetLayer(id, layer);
        record.layer = layer;
    }

    Vector3 scale = transform.lossyScale();
    bool reshape = scale != record.scale;
    for (size_t i = 0; i < record.colliders.size(); ++i) {
        Collider* collider = record.colliders[i].get();
        if (!collider) return false;
        if (collider->isTrigger != record.triggers[i]) return false;  // changes which body it is in
        ShapeDesc shape = collider->LocalShape(false);
        if (!SameShape(shape, record.shapes[i]) || collider->_shapeVersion != record.shapeVersions[i]) {
            record.shapes[i] = shape;
            record.shapeVersions[i] = collider->_shapeVersion;
            reshape = true;
        }
    }
    // The shapes are sent as a full set even if only one changed, and a new scale alone is enough
    // to resend them. The versions with mesh data are fetched only in this branch.
    if (reshape) {
        std::vector<ShapeDesc> shapes;
        for (const Ref<Collider>& collider : record.colliders) shapes.push_back(collider->LocalShape(true));
        _scene.SetShapes(id, shapes, scale);
        record.scale = scale;
    }

    // Runs before the pose check because it can change the kind, which picks the branch below.
    if (Rigidbody* body = record.rigidbody.get()) PushFields(id, record, *body);

    BodyPose now = PoseOf(transform);
    if (now != record.pose) {
        if (record.kind == Kind::Kinematic || record.kind == Kind::Follower) {
            _scene.SetKinematicTarget(id, now);
            // A direct transform write overrides an earlier MovePosition; otherwise WriteBack
            // would copy the body's pose over it.
            record.followBody = false;
        } else {
            _scene.SetPose(id, now);
        }
        record.pose = record.bodyPose = now;
    }
    return true;
}

void PhysicsWorld::SyncTransforms() {
    BuildPending();
    // Rebuilding waits until the loop ends, because Invalidate erases from _records and would
    // break the iteration. An object with two failing records is listed twice but queued once.
    std::vector<GameObject*> rebuild;
    for (auto& [id, record] : _records) {
        if (!Sync(id, record)) {
            if (GameObject* object = record.object.get()) rebuild.push_back(object);
        }
    }
    if (rebuild.empty()) return;
    for (GameObject* object : rebuild) Invalidate(*object);
    BuildPending();
}

// Brings just this one body up to date and leaves other queued objects waiting.
BodyId PhysicsWorld::Prepare(Rigidbody& body) {
    if (_pendingIds.count(body.gameObject().GetInstanceID())) {
        // Must leave the queue before building here. Otherwise the next BuildPending would replace
        // the body and lose any velocity or force given to it in between.
        _pendingIds.erase(body.gameObject().GetInstanceID());
        std::erase_if(_pending, [&](const Ref<GameObject>& o) { return o.get() == &body.gameObject(); });
        Build(body.gameObject());
    }
    BodyId id = body._body;
    auto found = _records.find(id);
    if (found == _records.end()) return {};
    if (!Sync(id, found->second)) {
        Invalidate(body.gameObject());
        // Invalidate has just queued the object again, so it is taken out for the same reason as
        // above.
        _pendingIds.erase(body.gameObject().GetInstanceID());
        std::erase_if(_pending, [&](const Ref<GameObject>& o) { return o.get() == &body.gameObject(); });
        Build(body.gameObject());
        id = body._body;
    }
    return id;
}

void PhysicsWorld::FollowBodyAfterStep(BodyId body) {
    if (auto found = _records.find(body); found != _records.end()) found->second.followBody = true;
}

void PhysicsWorld::Teleported(BodyId body, const BodyPose& pose) {
    if (auto found = _records.find(body); found != _records.end()) {
        // Marks both sides as agreeing, so the next Sync doesn't push the move a second time.
        found->second.pose = found->second.bodyPose = pose;
        found->second.followBody = false;
    }
}

Collider* PhysicsWorld::ColliderOf(BodyId body, int shape) const {
    // An unknown id or an index out of range gives null, so an event naming a body that an earlier
    // callback removed resolves to nothing.
    auto found = _records.find(body);
    if (found == _records.end()) return nullptr;
    const std::vector<Ref<Collider>>& colliders = found->second.colliders;
    if (shape < 0 || static_cast<size_t>(shape) >= colliders.size()) return nullptr;
    return colliders[static_cast<size_t>(shape)].get();
}

// ---- the fixed step -------------------------------------------------------------------

void PhysicsWorld::Tick() {
    // The order matters: pending changes go in before the step, and transforms are written before
    // the events, so callbacks see the positions after the step.
    SyncTransforms();
    _scene.Step(Time::fixedDeltaTime());
    WriteBack();
    DeliverEvents();
}

void PhysicsWorld::WriteBack() {
    for (auto& [id, record] : _records) {
        // Followers are normally skipped; they pick up their moved parent's transform at the next
        // Sync.
        if (record.kind != Kind::Dynamic && !record.followBody) continue;
        record.followBody = false;
        BodyPose pose = _scene.GetPose(id);
        // A body that hasn't moved since the last agreement leaves its transform unwritten.
        if (!(pose != record.bodyPose)) continue;
        GameObject* object = record.object.get();
        if (!object) continue;
        object->transform().SetPositionAndRotation(pose.position, pose.rotation);
        // The two poses are kept apart because a parent can add rounding. If the body is at x = 2
        // and the transform reads back 1.999999, pose holds 1.999999, and the next Sync sees no
        // move instead of a teleport.
        record.bodyPose = pose;
        // What the transform reads back (through its parents) is what the next step compares.
        record.pose = PoseOf(object->transform());
    }
}

void PhysicsWorld::DeliverEvents() {
    // Copies: callbacks may create or destroy bodies.
    std::vector<TriggerEvent> triggers = _scene.TriggerEvents();
    std::vector<CollisionEvent> collisions = _scene.CollisionEnterEvents();

    for (const TriggerEvent& event : triggers) {
        Ref<Collider> trigger(ColliderOf(event.trigger, event.triggerShape));
        Ref<Collider> other(ColliderOf(event.other, event.otherShape));
        // The event is dropped for both sides if either collider is gone by now.
        if (!trigger || !other) continue;
        bool enter = event.type == TriggerEventType::Enter;
        auto bothAlive = [&] { return trigger && other; };
        // The trigger's objects are told first, then the other collider's. Both colliders are
        // tested again along the way, since a callback may destroy one.
        for (const auto& pair : {std::pair{trigger, other}, std::pair{other, trigger}}) {
            // named references: clang before 16 cannot capture a structured binding in a lambda
            const Ref<Collider>& receiver = pair.first;
            const Ref<Collider>& about = pair.second;
            if (!bothAlive()) break;
            for (const Ref<GameObject>& object : Receivers(*receiver)) {
                if (!object || !bothAlive()) continue;
                SendToComponents(
                    *object,
                    [&](Component& c) {
                        if (enter) {
                            c.OnTriggerEnter(*about);
                        } else {
                            c.OnTriggerExit(*about);
                        }
                    },
                    bothAlive);
            }
        }
    }

    for (const CollisionEvent& event : collisions) {
        Ref<Collider> a(ColliderOf(event.a, event.shapeA));
        Ref<Collider> b(ColliderOf(event.b, event.shapeB));
        if (!a || !b) continue;
        auto bothAlive = [&] { return a && b; };
        // The event's velocity is a's minus b's and its normal points from b towards a.
        for (int side = 0; side < 2 && bothAlive(); ++side) {
            const Ref<Collider>& receiver = side == 0 ? a : b;
            const Ref<Collider>& about = side == 0 ? b : a;
            float sign = side == 0 ? 1.0f : -1.0f;
            Collision collision;
            collision.collider = about;
            collision.rigidbody = Ref<Rigidbody>(about->attachedRigidbody());
            collision.gameObject = Ref<GameObject>(&about->gameObject());
            // Gives the other object's velocity as seen from the receiver. If a moves at 3 along x
            // and b rests, the event holds 3, so a gets -3 and b gets 3. The normal flips too, so
            // each side gets one pointing towards itself.
            collision.relativeVelocity = -sign * event.relativeVelocity;
            collision.contacts.push_back({event.point, sign * event.normal});
            for (const Ref<GameObject>& object : Receivers(*receiver)) {
                if (!object || !bothAlive()) continue;
                SendToComponents(
                    *object, [&](Component& c) { c.OnCollisionEnter(collision); }, bothAlive);
            }
        }
    }
}

}  // namespace engine
