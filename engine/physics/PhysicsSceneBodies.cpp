// PhysicsScene: bodies and their shapes, their state and the forces on them.
#include "engine/physics/PhysicsScene.h"

#include <string>
#include <utility>

#include "engine/physics/PhysicsSceneImpl.h"

namespace engine {

// --- body state and creation ----------------------------------------------------

void PhysicsScene::Impl::ApplyMotionType(Body& body) {
    // Derives Bullet's settings from the Body fields, so it can be rerun whenever the kind,
    // trigger flag or shape changes. Static and kinematic bodies get mass 0, which Bullet treats
    // as immovable, while body.mass keeps its value for a later switch to dynamic.
    btRigidBody& rigid = *body.rigid;
    if (body.IsDynamic()) {
        btVector3 inertia(0, 0, 0);
        body.shape->calculateLocalInertia(body.mass, inertia);
        rigid.setMassProps(body.mass, inertia);
    } else {
        rigid.setMassProps(0, btVector3(0, 0, 0));
    }
    // Must come after setMassProps, which itself sets or clears the static flag according to the
    // mass; a kinematic body would otherwise stay marked static too. Flags other than these three
    // are kept.
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.isStatic) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (body.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid.setCollisionFlags(flags);

    // Gravity and damping are integrated here (Step), not by Bullet, so that the
    // drag rule and per-body gravity match what the game expects.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // With the flag above set, addRigidBody leaves this zero in place instead of copying the
    // world's gravity over it.
    rigid.setGravity(btVector3(0, 0, 0));
    rigid.setDamping(0, 0);
    ApplyConstraints(body);
    // setMassProps changes the local inertia; the world-space inverse that AddTorque multiplies by
    // has to be rebuilt from it.
    rigid.updateInertiaTensor();

    // A kinematic body is kept from falling asleep. The force variant is needed on the way back to
    // dynamic, since the plain setter refuses to leave DISABLE_DEACTIVATION and the body could
    // then never come to rest. Clearing the timer gives it a full rest period before it may sleep.
    if (body.kinematic) {
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.IsDynamic()) {
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }
}

void PhysicsScene::Impl::ApplyConstraints(Body& body) {
    using C = BodyConstraints;
    // Bullet scales velocity changes by these factors axis by axis, so a factor of 0 blocks the
    // axis.
    body.rigid->setLinearFactor(
        AxisFactors(body.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    body.rigid->setAngularFactor(
        AxisFactors(body.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    // The factors act on later changes, so motion the body already has along a frozen axis is
    // removed here: velocity (3, -2, 1) with factor (1, 0, 1) becomes (3, 0, 1).
    if (body.IsDynamic()) {
        body.rigid->setLinearVelocity(body.rigid->getLinearVelocity() * body.rigid->getLinearFactor());
        body.rigid->setAngularVelocity(body.rigid->getAngularVelocity() * body.rigid->getAngularFactor());
    }
}

void PhysicsScene::Impl::WakeTouching(const Body& body) {
    // Scans all contact manifolds, as the body may stand on either side of a pair, and wakes the
    // partner. Without this a sleeping box would hang in the air once its support is gone. Calling
    // activate without force leaves static and kinematic partners alone.
    const btCollisionObject* self = body.rigid.get();
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getBody0() == self) const_cast<btCollisionObject*>(manifold->getBody1())->activate();
        if (manifold->getBody1() == self) const_cast<btCollisionObject*>(manifold->getBody0())->activate();
    }
}

void PhysicsScene::Impl::RemoveFromWorld(Body& body) {
    if (!body.inWorld) return;
    // Has to precede the removal, which destroys the body's pairs and with them the manifolds that
    // WakeTouching reads.
    WakeTouching(body);
    world.removeRigidBody(body.rigid.get());
    body.inWorld = false;
}

void PhysicsScene::Impl::Refresh(Body& body) {
    // Takes the body out and puts it back, because Bullet sorts a body by its flags on insertion
    // and keeps cached pairs until the body leaves. Callers therefore change the Body fields first
    // and refresh afterwards. A disabled body gets its new settings but stays outside the world.
    RemoveFromWorld(body);
    ApplyMotionType(body);
    if (body.enabled) {
        // All bodies share one group and a full mask, so these bits keep no pair apart; the layer
        // is not handed to Bullet here. Passing them also avoids Bullet's default filter for
        // static bodies.
        world.addRigidBody(body.rigid.get(), 1, -1);
        body.inWorld = true;
        if (body.IsDynamic()) body.rigid->activate(true);
    }
}

void PhysicsScene::Impl::Teleport(Body& body, const btTransform& transform) {
    // Writes the pose without touching the velocities.
    btRigidBody& rigid = *body.rigid;
    rigid.setWorldTransform(transform);
    // Same previous pose: a kinematic body derives no velocity from a teleport.
    rigid.setInterpolationWorldTransform(transform);
    // The world-space inertia depends on the orientation, which may just have changed.
    rigid.updateInertiaTensor();
    // Moves the broadphase box at once; queries made before the next step would otherwise look for
    // the body at its old place.
    if (body.inWorld) world.updateSingleAabb(&rigid);
    if (body.IsDynamic()) rigid.activate(true);
}

std::unique_ptr<btCollisionShape> PhysicsScene::Impl::MakeSingleShape(const ShapeDesc& shape,
                                                                      const Vector3& scale, bool isStatic,
                                                                      std::unique_ptr<btTriangleMesh>& mesh,
                                                                      std::string& error) {
    // Bakes the scale into the dimensions of the returned shape. On bad input it fills error and
    // returns null. The scale is expected without negative components, as BodyScale and MakeParts
    // deliver it.
    switch (shape.type) {
        case ShapeType::Box: {
            Vector3 half = shape.halfExtents * scale;
            // A scale that flattens the box ends here: half extents (1, 1, 1) under (1, 0, 1) give
            // y = 0 and are refused.
            if (!IsFinite(half) || !(half.x > 0 && half.y > 0 && half.z > 0)) {
                error = "box half extents must be positive";
                return nullptr;
            }
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet's box margin lies inside the half extents, so a thin box could be all margin
            // and no core. Under the limit the margin becomes half the thinnest extent: 0.02 gets
            // a margin of 0.01 and keeps 0.01 of core.
            float thinnest = std::min({half.x, half.y, half.z});
            if (thinnest < 2 * kDefaultMargin) box->setMargin(thinnest * 0.5f);
            return box;
        }
        case ShapeType::Sphere: {
            // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 2,
            // 3) becomes 1.5.
            float radius = shape.radius * std::max({scale.x, scale.y, scale.z});
            if (!IsFinite(radius) || !(radius > 0)) {
                error = "sphere radius must be positive";
                return nullptr;
            }
            return std::make_unique<btSphereShape>(radius);
        }
        case ShapeType::Capsule: {
            // The capsule stands along Y, so X and Z widen it and Y lengthens it. Radius 0.5 and
            // height 2 under scale (1, 3, 2) give radius 1 and height 6, which leaves a cylinder
            // of 6 - 2 * 1 = 4 between the caps.
            float radius = shape.radius * std::max(scale.x, scale.z);
            float height = shape.height * scale.y;
            // Heights from 0 up to two radii are accepted; the clamp below turns them into a
            // cylinder of length 0, which is a sphere.
            if (!IsFinite(radius) || !IsFinite(height) || !(radius > 0) || height < 0) {
                error = "capsule radius must be positive and height non-negative";
                return nullptr;
            }
            // Bullet's height is the cylinder between the caps; ours is tip to tip.
            return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2 * radius));
        }
        case ShapeType::TriangleMesh: {
            // Bullet's BVH mesh is a concave surface without volume or inertia, made for geometry
            // that does not move.
            if (!isStatic) {
                error = "a triangle mesh must be static";
                return nullptr;
            }
            if (shape.indices.empty() || shape.indices.size() % 3 != 0) {
                error = "a triangle mesh needs a non-empty multiple of three indices";
                return nullptr;
            }
            // Tested after scaling, because the product of two finite numbers can still overflow
            // to infinity.
            for (const Vector3& v : shape.vertices) {
                if (!IsFinite(v * scale)) {
                    error = "a triangle mesh has a non-finite vertex";
                    return nullptr;
                }
            }
            // The loop that adds the triangles reads vertices without a bounds check and relies on
            // this pass. An empty vertex list fails here as well, since even index 0 is out of
            // range.
            for (uint32_t index : shape.indices) {
                if (index >= shape.vertices.size()) {
                    error = Str("triangle mesh index ", index, " is out of range (", shape.vertices.size(),
                                " vertices)");
                    return nullptr;
                }
            }
            // Uses 32-bit indices and three-component vertices. The triangles are copied in, so
            // the description is not needed once the shape exists.
            mesh = std::make_unique<btTriangleMesh>(true, false);
            for (size_t i = 0; i < shape.indices.size(); i += 3) {
                mesh->addTriangle(ToBt(shape.vertices[shape.indices[i]] * scale),
                                  ToBt(shape.vertices[shape.indices[i + 1]] * scale),
                                  ToBt(shape.vertices[shape.indices[i + 2]] * scale));
            }
            // The shape reads its triangles through this pointer for as long as it lives, so the
            // caller must keep mesh alongside it.
            return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        }
    }
    // Reached when the type holds a value outside the cases above.
    error = "unknown shape type";
    return nullptr;
}

bool PhysicsScene::Impl::IsPlaced(const ShapeDesc& shape) {
    // An exact comparison, with w first in the quaternion. An unnormalised or negated identity
    // counts as placed, which merely costs a compound wrapper; a zero quaternion does too and is
    // then refused by MakeParts.
    return shape.center != Vector3(0) || shape.orientation != Quaternion(1, 0, 0, 0);
}

bool PhysicsScene::Impl::BodyScale(const Vector3& scale, Vector3& out, std::string& error) {
    // Mirroring is dropped and the size kept: (-2, 1, 1) becomes (2, 1, 1). A zero axis passes,
    // and the checks on the resulting dimensions decide whether the shape can bear it.
    if (!IsFinite(scale)) {
        error = "scale must be finite";
        return false;
    }
    out = Vector3(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z));
    return true;
}

bool PhysicsScene::Impl::MakeParts(const std::vector<ShapeDesc>& descs, const Vector3& scale, bool isStatic,
                                   std::vector<Part>& parts, std::string& error) {
    // Builds the children without touching a body, so callers can give up at no cost. After a
    // failure parts may be half filled and is to be discarded.
    parts.clear();
    parts.reserve(descs.size());
    for (size_t i = 0; i < descs.size(); ++i) {
        const ShapeDesc& part = descs[i];
        if (part.type == ShapeType::TriangleMesh) {
            error = "a triangle mesh cannot be part of a compound or placed off the body's centre";
            return false;
        }
        // Normalised yields nothing for an orientation it cannot use, and the rotation matrix
        // below needs a unit quaternion.
        std::optional<Quaternion> orientation = Normalised(part.orientation);
        if (!IsFinite(part.center) || !orientation) {
            error = Str("shape ", i, " needs a finite center and a non-zero orientation");
            return false;
        }
        // The body's scale seen along the shape's own axes: exact for quarter turns
        // and uniform scales, a blend otherwise.
        glm::mat3 turn = glm::mat3_cast(glm::inverse(*orientation));
        // Each component is the length of one shape axis after the body's scale has stretched it.
        // With scale (2, 3, 1), a quarter turn about Z lays the shape's X along the body's Y and
        // gives (3, 2, 1); an eighth turn gives sqrt(0.5 * 4 + 0.5 * 9), about 2.55, for both X
        // and Y.
        Vector3 partScale = glm::sqrt(glm::matrixCompMult(turn, turn) * (scale * scale));
        // Filled just for triangle meshes, which were refused above, so it stays null.
        std::unique_ptr<btTriangleMesh> unused;
        std::unique_ptr<btCollisionShape> child = MakeSingleShape(part, partScale, isStatic, unused, error);
        if (!child) {
            error = Str("shape ", i, ": ", error);
            return false;
        }
        // The centre is scaled along the body's axes, not the shape's: (1, 0, 0) under scale (2,
        // 1, 1) sits at (2, 0, 0) whatever the orientation.
        parts.push_back({std::move(child), btTransform(ToBt(*orientation), ToBt(part.center * scale))});
    }
    return true;
}

bool PhysicsScene::Impl::IsCompound(const std::vector<ShapeDesc>& shapes) {
    // The list must not be empty, since the first shape is read. MakeShape falls back to a list of
    // one, and SetShapes turns an empty list away beforehand.
    return shapes.size() > 1 || IsPlaced(shapes[0]);
}

bool PhysicsScene::Impl::MakeShape(const BodyDesc& desc, Body& body, std::string& error) {
    // Both callers pass a fresh Body rather than the live one, because this clears children and
    // mesh before it knows whether the new shapes are valid.
    Vector3 scale;
    if (!BodyScale(desc.scale, scale, error)) return false;
    body.children.clear();
    body.mesh.reset();
    // A non-empty compound list wins over desc.shape. A lone shape at the centre is used directly;
    // one that is moved or turned needs a compound to carry its placement.
    const std::vector<ShapeDesc> single{desc.shape};
    const std::vector<ShapeDesc>& descs = desc.compound.empty() ? single : desc.compound;
    body.compound = IsCompound(descs);
    if (!body.compound) {
        body.shape = MakeSingleShape(descs[0], scale, desc.isStatic, body.mesh, error);
        return body.shape != nullptr;
    }
    std::vector<Part> parts;
    if (!MakeParts(descs, scale, desc.isStatic, parts, error)) return false;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    // The compound stores raw pointers and body.children owns the shapes. Both lists keep the
    // order of the description, so one index names the same shape in each, as RefillCompound
    // requires.
    for (Part& part : parts) {
        compound->addChildShape(part.placement, part.shape.get());
        body.children.push_back(std::move(part.shape));
    }
    body.shape = std::move(compound);
    return true;
}

void PhysicsScene::Impl::ReplaceShape(Body& body, Body& built) {
    // The contacts are dropped in ShapeChanged, so neighbours must be woken while the manifolds
    // still exist.
    if (body.inWorld) WakeTouching(body);
    // The rigid body is pointed at the new shape before the swap. The old shape moves into built
    // and lives until the caller's variable goes out of scope, after ShapeChanged has cleared what
    // was cached for it.
    body.rigid->setCollisionShape(built.shape.get());
    std::swap(body.shape, built.shape);
    std::swap(body.children, built.children);
    std::swap(body.mesh, built.mesh);
    body.compound = built.compound;
    ShapeChanged(body);
}

void PhysicsScene::Impl::RefillCompound(Body& body, std::vector<Part>& parts) {
    if (body.inWorld) WakeTouching(body);
    // Valid for a body whose compound flag is set and whose child count equals parts.size();
    // SetShapes checks both. The btCompoundShape itself stays, so the rigid body's shape pointer
    // remains good.
    auto& compound = static_cast<btCompoundShape&>(*body.shape);
    btCompoundShapeChild* children = compound.getChildList();
    for (size_t i = 0; i < parts.size(); ++i) {
        btCollisionShape* shape = parts[i].shape.get();
        // Type and margin are copies that the compound keeps per child, so they must change with
        // the pointer. All this precedes updateChildTransform, which measures the child's box
        // through the new pointer.
        children[i].m_childShape = shape;
        children[i].m_childShapeType = shape->getShapeType();
        children[i].m_childMargin = shape->getMargin();
        // The compound's overall box is recomputed with the last child alone, since that walks all
        // children: for three parts the flag is false, false, true.
        compound.updateChildTransform(static_cast<int>(i), parts[i].placement, i + 1 == parts.size());
        body.children[i] = std::move(parts[i].shape);  // the old child goes now that nothing points to it
    }
    ShapeChanged(body);
}

void PhysicsScene::Impl::ShapeChanged(Body& body) {
    // Outside the world there are no pairs or broadphase box to mend, and Refresh brings the mass
    // properties up to date.
    if (!body.inWorld) {
        Refresh(body);
        return;
    }
    btRigidBody& rigid = *body.rigid;
    // Discards the contacts and collision algorithms made for the old shape but leaves the pairs
    // in the cache. The body stays in the world and its touching records are not edited, unlike in
    // Destroy.
    world.getPairCache()->cleanProxyFromPairs(rigid.getBroadphaseHandle(), &dispatcher);
    // Mass properties follow the new shape.
    ApplyMotionType(body);
    // The broadphase still has the old shape's extents.
    world.updateSingleAabb(&rigid);
    aabbsStale = true;
    if (body.IsDynamic()) rigid.activate(true);
}

BodyId PhysicsScene::Impl::Create(const BodyDesc& desc) {
    // All validation and the shape build happen before a slot is taken, so a refused description
    // leaves the scene unchanged.
    auto fail = [](const std::string& why) {
        Log::Error(Str("PhysicsScene::CreateBody: ", why), kLogCategory);
        return BodyId{};
    };
    if (!ValidLayer(desc.layer)) return fail(Str("layer ", desc.layer, " is outside 0..31"));
    if (!IsFinite(desc.position)) return fail("position must be finite");
    std::optional<Quaternion> rotation = Normalised(desc.rotation);
    if (!rotation) return fail("rotation must be a finite, non-zero quaternion");
    if (desc.isStatic && desc.isKinematic) return fail("a body cannot be both static and kinematic");
    bool dynamic = !desc.isStatic && !desc.isKinematic;
    // Mass is checked for dynamic bodies alone; other kinds get a fallback below. Testing for a
    // good value and negating it also refuses NaN.
    if (dynamic && !(IsFinite(desc.mass) && desc.mass > 0))
        return fail("a dynamic body needs a positive mass");
    if (!(IsFinite(desc.drag) && desc.drag >= 0) || !(IsFinite(desc.angularDrag) && desc.angularDrag >= 0)) {
        return fail("drag must be finite and non-negative");
    }

    Body built;
    std::string error;
    if (!MakeShape(desc, built, error)) return fail(error);

    uint32_t index;
    // The slot freed last is reused first. Its generation was raised by Destroy, so the new id
    // differs from the one the former body had.
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(bodies.size());
        bodies.emplace_back();
    }
    // A reused slot still holds the former body's settings, pending forces and target, so they are
    // all overwritten. The generation is left as it is.
    Body& body = bodies[index];
    body.alive = true;
    body.mesh = std::move(built.mesh);
    body.children = std::move(built.children);
    body.shape = std::move(built.shape);
    body.compound = built.compound;
    // A kinematic body may arrive with mass 0; 1 kg stands in so that it has a usable mass if
    // SetKinematic makes it dynamic.
    body.mass = IsFinite(desc.mass) && desc.mass > 0 ? desc.mass : 1.0f;
    body.drag = desc.drag;
    body.angularDrag = desc.angularDrag;
    body.useGravity = desc.useGravity;
    body.kinematic = desc.isKinematic;
    body.isStatic = desc.isStatic;
    body.trigger = desc.isTrigger;
    body.enabled = desc.enabled;
    body.inWorld = false;
    body.layer = desc.layer;
    body.constraints = desc.constraints;
    body.group = desc.group;
    body.userData = desc.userData;
    body.force = body.acceleration = body.torque = body.angularAcceleration = Vector3(0);
    body.target.reset();
    body.stepVelocity = body.stepAngularVelocity = btVector3(0, 0, 0);

    // Starts with mass 0 and no motion state, so the pose comes from the start transform. Refresh
    // then sets the real mass, flags and inertia.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body.shape.get());
    info.m_startWorldTransform = btTransform(ToBt(*rotation), ToBt(desc.position));
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    body.rigid = std::make_unique<btRigidBody>(info);
    // The slot number leads from a Bullet object back to its Body.
    body.rigid->setUserIndex(static_cast<int>(index));
    ++liveCount;
    Refresh(body);
    return {index, body.generation};
}

void PhysicsScene::Impl::Destroy(BodyId id, Body& body) {
    // The teardown runs from user to used: the world points to the rigid body, that to the shape,
    // and the shape to its children or mesh.
    RemoveFromWorld(body);
    // With its records gone, no later step finds the pair to report an exit.
    std::erase_if(touching, [id](const Touch& t) { return t.a == id || t.b == id; });
    body.rigid.reset();
    body.shape.reset();
    body.children.clear();
    body.mesh.reset();
    body.alive = false;
    // Outdates the ids handed out for this slot. The count wraps from UINT32_MAX to 1 and so skips
    // 0.
    body.generation = body.generation == UINT32_MAX ? 1 : body.generation + 1;
    freeSlots.push_back(id.index);
    --liveCount;
}

// --- the public calls ------------------------------------------------------------

BodyId PhysicsScene::CreateBody(const BodyDesc& desc) {
    return _impl->Create(desc);
}

void PhysicsScene::DestroyBody(BodyId id) {
    if (Impl::Body* body = Impl::Require(*_impl, id, "DestroyBody")) _impl->Destroy(id, *body);
}

bool PhysicsScene::IsAlive(BodyId id) const {
    return _impl->Find(id) != nullptr;
}

size_t PhysicsScene::BodyCount() const {
    return _impl->liveCount;
}

// Takes one of two routes: a compound with an unchanged number of shapes is refilled in place, and
// any other change builds a new shape and swaps it in. Either way the new shapes are complete
// before the body is touched, so a failure keeps the old ones.
void PhysicsScene::SetShapes(BodyId id, const std::vector<ShapeDesc>& shapes, const Vector3& scale) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetShapes");
    if (!body) return;
    if (shapes.empty()) {
        Log::Error("PhysicsScene::SetShapes: a body needs at least one shape", kLogCategory);
        return;
    }
    std::string error;
    if (body->compound && Impl::IsCompound(shapes) && body->children.size() == shapes.size()) {
        Vector3 bodyScale;
        std::vector<Impl::Part> parts;
        if (!Impl::BodyScale(scale, bodyScale, error) ||
            !Impl::MakeParts(shapes, bodyScale, body->isStatic, parts, error)) {
            Log::Error(Str("PhysicsScene::SetShapes: ", error), kLogCategory);
            return;
        }
        _impl->RefillCompound(*body, parts);
        return;
    }
    // A throwaway description with the fields MakeShape needs; the body's other settings are not
    // involved.
    BodyDesc desc;
    desc.compound = shapes;
    desc.scale = scale;
    desc.isStatic = body->isStatic;
    Impl::Body built;
    if (!Impl::MakeShape(desc, built, error)) {
        Log::Error(Str("PhysicsScene::SetShapes: ", error), kLogCategory);
        return;
    }
    _impl->ReplaceShape(*body, built);
}

void PhysicsScene::SetPose(BodyId id, const BodyPose& pose) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetPose");
    if (!body) return;
    std::optional<Quaternion> rotation = Normalised(pose.rotation);
    if (!IsFinite(pose.position) || !rotation) {
        Log::Error("PhysicsScene::SetPose: pose must be finite with a non-zero rotation", kLogCategory);
        return;
    }
    // A target left pending would pull the body away from the new pose in the next step.
    body->target.reset();
    _impl->Teleport(*body, btTransform(ToBt(*rotation), ToBt(pose.position)));
}

BodyPose PhysicsScene::GetPose(BodyId id) const {
    const Impl::Body* body = Impl::Require(*_impl, id, "GetPose");
    if (!body) return {};
    const btTransform& transform = body->rigid->getWorldTransform();
    return {ToVector(transform.getOrigin()), ToQuaternion(transform.getRotation())};
}

void PhysicsScene::SetKinematicTarget(BodyId id, const BodyPose& pose) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetKinematicTarget");
    if (!body) return;
    std::optional<Quaternion> rotation = Normalised(pose.rotation);
    if (!IsFinite(pose.position) || !rotation) {
        Log::Error("PhysicsScene::SetKinematicTarget: pose must be finite with a non-zero rotation",
                   kLogCategory);
        return;
    }
    // Nothing moves yet; a second call before the step replaces this target.
    body->target = btTransform(ToBt(*rotation), ToBt(pose.position));
}

void PhysicsScene::SetVelocity(BodyId id, const Vector3& metresPerSecond) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetVelocity");
    if (!body || !body->IsDynamic()) return;
    if (!IsFinite(metresPerSecond)) {
        Log::Error("PhysicsScene::SetVelocity: velocity must be finite", kLogCategory);
        return;
    }
    // Frozen axes stay at rest whatever velocity is asked for.
    body->rigid->setLinearVelocity(ToBt(metresPerSecond) * body->rigid->getLinearFactor());
    body->rigid->activate(true);
}

Vector3 PhysicsScene::Velocity(BodyId id) const {
    const Impl::Body* body = Impl::Require(*_impl, id, "Velocity");
    return body && !body->isStatic ? ToVector(body->rigid->getLinearVelocity()) : Vector3(0);
}

void PhysicsScene::SetAngularVelocity(BodyId id, const Vector3& radiansPerSecond) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetAngularVelocity");
    if (!body || !body->IsDynamic()) return;
    if (!IsFinite(radiansPerSecond)) {
        Log::Error("PhysicsScene::SetAngularVelocity: angular velocity must be finite", kLogCategory);
        return;
    }
    body->rigid->setAngularVelocity(ToBt(radiansPerSecond) * body->rigid->getAngularFactor());
    body->rigid->activate(true);
}

Vector3 PhysicsScene::AngularVelocity(BodyId id) const {
    const Impl::Body* body = Impl::Require(*_impl, id, "AngularVelocity");
    return body && !body->isStatic ? ToVector(body->rigid->getAngularVelocity()) : Vector3(0);
}

void PhysicsScene::SetMass(BodyId id, float mass) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetMass");
    if (!body) return;
    if (!(IsFinite(mass) && mass > 0)) {
        Log::Error(Str("PhysicsScene::SetMass: mass must be positive, got ", mass), kLogCategory);
        return;
    }
    // Stored for all kinds. A dynamic body also needs new inertia, which grows in proportion to
    // mass; with the old one it would turn as if it still had its former weight.
    body->mass = mass;
    if (body->IsDynamic()) {
        btVector3 inertia(0, 0, 0);
        body->shape->calculateLocalInertia(mass, inertia);
        body->rigid->setMassProps(mass, inertia);
        body->rigid->updateInertiaTensor();
    }
}

float PhysicsScene::Mass(BodyId id) const {
    const Impl::Body* body = Impl::Require(*_impl, id, "Mass");
    return body ? body->mass : 0.0f;
}

void PhysicsScene::SetDrag(BodyId id, float drag) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetDrag");
    if (!body) return;
    if (!(IsFinite(drag) && drag >= 0)) {
        Log::Error("PhysicsScene::SetDrag: drag must be finite and non-negative", kLogCategory);
        return;
    }
    // Stored for Step to apply, as Bullet's own damping is kept at 0. With drag 2 and a step of
    // 0.5 s the velocity is multiplied by 1 / (1 + 1) = 0.5.
    body->drag = drag;
}

void PhysicsScene::SetAngularDrag(BodyId id, float angularDrag) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetAngularDrag");
    if (!body) return;
    if (!(IsFinite(angularDrag) && angularDrag >= 0)) {
        Log::Error("PhysicsScene::SetAngularDrag: drag must be finite and non-negative", kLogCategory);
        return;
    }
    body->angularDrag = angularDrag;
}

void PhysicsScene::SetKinematic(BodyId id, bool kinematic) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetKinematic");
    // A static body asked to be non-kinematic also returns here, without an error, because its
    // flag is already false.
    if (!body || body->kinematic == kinematic) return;
    if (body->isStatic) {
        Log::Error("PhysicsScene::SetKinematic: a static body cannot change kind", kLogCategory);
        return;
    }
    body->kinematic = kinematic;
    body->rigid->setLinearVelocity(btVector3(0, 0, 0));
    body->rigid->setAngularVelocity(btVector3(0, 0, 0));
    // Forces gathered under the old kind must not act on the new one.
    body->force = body->acceleration = body->torque = body->angularAcceleration = Vector3(0);
    _impl->Refresh(*body);
}

void PhysicsScene::SetUseGravity(BodyId id, bool useGravity) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetUseGravity");
    if (!body) return;
    body->useGravity = useGravity;
    // A sleeping body would not begin to fall when its gravity is switched on.
    if (body->IsDynamic()) body->rigid->activate(true);
}

void PhysicsScene::SetTrigger(BodyId id, bool trigger) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetTrigger");
    if (!body || body->trigger == trigger) return;
    body->trigger = trigger;
    // The trigger flag changes contact response, so the body is put back with fresh flags and
    // pairs.
    _impl->Refresh(*body);
}

void PhysicsScene::SetConstraints(BodyId id, BodyConstraints constraints) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetConstraints");
    if (!body) return;
    body->constraints = constraints;
    _impl->ApplyConstraints(*body);
}

void PhysicsScene::SetLayer(BodyId id, int layer) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetLayer");
    if (!body || body->layer == layer) return;
    if (!ValidLayer(layer)) {
        Log::Error(Str("PhysicsScene::SetLayer: layer ", layer, " is outside 0..31"), kLogCategory);
        return;
    }
    body->layer = layer;
    // Pairs formed under the old layer are dropped and found again under the new one.
    _impl->Refresh(*body);
}

void PhysicsScene::SetEnabled(BodyId id, bool enabled) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetEnabled");
    if (!body || body->enabled == enabled) return;
    // Set before Refresh, which reads it to decide whether the body goes back in. Disabling keeps
    // the rigid body, and with it the pose.
    body->enabled = enabled;
    if (enabled) {
        _impl->Refresh(*body);
    } else {
        _impl->RemoveFromWorld(*body);
    }
}

bool PhysicsScene::IsEnabled(BodyId id) const {
    const Impl::Body* body = Impl::Require(*_impl, id, "IsEnabled");
    return body && body->enabled;
}

bool PhysicsScene::IsSleeping(BodyId id) const {
    const Impl::Body* body = Impl::Require(*_impl, id, "IsSleeping");
    // A disabled body reports false because it is out of the world, not at rest.
    return body && body->IsDynamic() && body->inWorld && !body->rigid->isActive();
}

void PhysicsScene::SetUserData(BodyId id, uint64_t userData) {
    if (Impl::Body* body = Impl::Require(*_impl, id, "SetUserData")) body->userData = userData;
}

uint64_t PhysicsScene::UserData(BodyId id) const {
    const Impl::Body* body = Impl::Require(*_impl, id, "UserData");
    return body ? body->userData : 0;
}

void PhysicsScene::AddForce(BodyId id, const Vector3& force, ForceMode mode) {
    Impl::Body* body = Impl::Require(*_impl, id, "AddForce");
    if (!body) return;
    if (!IsFinite(force)) {
        Log::Error("PhysicsScene::AddForce: force must be finite", kLogCategory);
        return;
    }
    if (!body->IsDynamic()) return;
    btRigidBody& rigid = *body->rigid;
    // Force and Acceleration add up until the next step, while the other two change the velocity
    // now. Mass matters for Impulse: 10 N*s on a 2 kg body adds 10 * 0.5 = 5 m/s, where
    // VelocityChange would add 10.
    switch (mode) {
        case ForceMode::Force:
            body->force += force;
            break;
        case ForceMode::Acceleration:
            body->acceleration += force;
            break;
        case ForceMode::Impulse:
            rigid.setLinearVelocity(rigid.getLinearVelocity() +
                                    ToBt(force) * rigid.getInvMass() * rigid.getLinearFactor());
            break;
        case ForceMode::VelocityChange:
            rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(force) * rigid.getLinearFactor());
            break;
    }
    rigid.activate(true);
}

void PhysicsScene::AddForceAtPosition(BodyId id, const Vector3& force, const Vector3& point, ForceMode mode) {
    Impl::Body* body = Impl::Require(*_impl, id, "AddForceAtPosition");
    if (!body) return;
    if (!IsFinite(force) || !IsFinite(point)) {
        Log::Error("PhysicsScene::AddForceAtPosition: force and point must be finite", kLogCategory);
        return;
    }
    if (!body->IsDynamic()) return;
    // The torque is arm x force: 10 N along Z applied 2 m out along X gives (2, 0, 0) x (0, 0, 10)
    // = (0, -20, 0). A push in line with the centre of mass gives none.
    Vector3 arm = point - ToVector(body->rigid->getCenterOfMassPosition());
    AddForce(id, force, mode);
    AddTorque(id, glm::cross(arm, force), mode);
}

void PhysicsScene::AddTorque(BodyId id, const Vector3& torque, ForceMode mode) {
    Impl::Body* body = Impl::Require(*_impl, id, "AddTorque");
    if (!body) return;
    if (!IsFinite(torque)) {
        Log::Error("PhysicsScene::AddTorque: torque must be finite", kLogCategory);
        return;
    }
    if (!body->IsDynamic()) return;
    btRigidBody& rigid = *body->rigid;
    switch (mode) {
        case ForceMode::Force:
            body->torque += torque;
            break;
        case ForceMode::Acceleration:
            body->angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            // The world-space inverse inertia takes the place of inverse mass, so the same impulse
            // spins a long body faster about its thin axis than across it.
            rigid.setAngularVelocity(rigid.getAngularVelocity() +
                                     (rigid.getInvInertiaTensorWorld() * ToBt(torque)) *
                                         rigid.getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            rigid.setAngularVelocity(rigid.getAngularVelocity() + ToBt(torque) * rigid.getAngularFactor());
            break;
    }
    rigid.activate(true);
}

void PhysicsScene::AddExplosionForce(BodyId id, float force, const Vector3& centre, float radius,
                                     float upwardsModifier, ForceMode mode) {
    Impl::Body* body = Impl::Require(*_impl, id, "AddExplosionForce");
    if (!body) return;
    if (!IsFinite(force) || !IsFinite(centre) || !IsFinite(radius) || !IsFinite(upwardsModifier)) {
        Log::Error("PhysicsScene::AddExplosionForce: arguments must be finite", kLogCategory);
        return;
    }
    if (!body->IsDynamic()) return;
    const btTransform& transform = body->rigid->getWorldTransform();
    btVector3 aabbMin;
    btVector3 aabbMax;
    body->shape->getAabb(transform, aabbMin, aabbMax);
    // Clamping gives the point of the box nearest to the explosion; a centre inside the box is its
    // own nearest point, at distance 0.
    Vector3 closest = glm::clamp(centre, ToVector(aabbMin), ToVector(aabbMax));
    float distance = glm::length(closest - centre);
    // Radius 10 and distance 2.5 leave 1 - 0.25 = 0.75 of the force. The test for a positive
    // radius also avoids a division by zero.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Out of reach, the body is not even woken.
    if (falloff <= 0) return;

    Vector3 position = ToVector(transform.getOrigin());
    // Lowering the centre tilts the push upwards: a body at the origin, a centre at (3, 0, 0) and
    // a modifier of 4 give the offset (-3, 4, 0) and the direction (-0.6, 0.8, 0).
    Vector3 offset = position - (centre - Vector3(0, upwardsModifier, 0));
    float length = glm::length(offset);
    // Dividing by a length near zero would give a meaningless or non-finite direction.
    Vector3 direction = length > 1e-6f ? offset / length : vec3::up;
    // Applied without a torque, so an explosion by itself does not spin the body.
    AddForce(id, direction * (force * falloff), mode);
}

}  // namespace engine
