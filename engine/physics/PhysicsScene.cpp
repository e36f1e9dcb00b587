#include "engine/physics/PhysicsScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kLogCategory = "physics";

// A pair starts touching at zero separation and keeps touching until it opens wider
// than kExitSeparation; the gap absorbs the solver's jitter around a resting contact.
constexpr float kEnterSeparation = 0.0f;
constexpr float kExitSeparation = 0.02f;
// Rays longer than this lose precision in single-precision maths and are clamped.
constexpr float kMaxRayDistance = 1.0e6f;
// Bullet's default collision margin; shapes thinner than twice this get a smaller one.
constexpr float kDefaultMargin = 0.04f;

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 ToVector(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion ToQuaternion(const btQuaternion& q) {
    return Quaternion(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}

bool IsFinite(float v) {
    return std::isfinite(v);
}
bool IsFinite(const Vector3& v) {
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z);
}
bool IsFinite(const Quaternion& q) {
    return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w);
}

// Unit rotation, or nullopt for a zero or non-finite quaternion.
std::optional<Quaternion> Normalised(const Quaternion& q) {
    if (!IsFinite(q)) return std::nullopt;
    float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(length > 1e-6f)) return std::nullopt;
    return Quaternion(q.w / length, q.x / length, q.y / length, q.z / length);
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < kPhysicsLayerCount;
}

btVector3 AxisFactors(BodyConstraints constraints, BodyConstraints x, BodyConstraints y, BodyConstraints z) {
    return {HasAll(constraints, x) ? 0.0f : 1.0f, HasAll(constraints, y) ? 0.0f : 1.0f,
            HasAll(constraints, z) ? 0.0f : 1.0f};
}

}  // namespace

struct PhysicsScene::Impl {
    struct Body {
        uint32_t generation = 1;
        bool alive = false;
        // Declared before `shape`, which points into them, so they outlive it.
        std::unique_ptr<btTriangleMesh> mesh;
        std::vector<std::unique_ptr<btCollisionShape>> children;
        std::unique_ptr<btCollisionShape> shape;
        bool compound = false;  // `shape` is a btCompoundShape of `children`
        std::unique_ptr<btRigidBody> rigid;

        float mass = 1.0f;
        float drag = 0.0f;
        float angularDrag = 0.0f;
        bool useGravity = true;
        bool kinematic = false;
        bool isStatic = false;
        bool trigger = false;
        bool enabled = true;
        bool inWorld = false;
        int layer = 0;
        BodyConstraints constraints = BodyConstraints::None;
        uint64_t group = 0;
        uint64_t userData = 0;

        // Accumulated until the next step, then integrated and cleared.
        Vector3 force{0, 0, 0};
        Vector3 acceleration{0, 0, 0};
        Vector3 torque{0, 0, 0};
        Vector3 angularAcceleration{0, 0, 0};
        std::optional<btTransform> target;

        // Velocities the solver started the last step from: the impact velocities.
        btVector3 stepVelocity{0, 0, 0};
        btVector3 stepAngularVelocity{0, 0, 0};

        bool IsDynamic() const { return !isStatic && !kinematic; }
    };

    // A pair of bodies touching at the end of a step, ids ordered a < b.
    struct Touch {
        BodyId a;
        BodyId b;
        int shapeA = 0;
        int shapeB = 0;
        bool trigger = false;
        float separation = 0.0f;
        Vector3 point{0, 0, 0};
        Vector3 normal{0, 0, 0};  // from b towards a
    };

    // Broadphase filter: decides which pairs Bullet tracks at all.
    struct PairFilter final : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
            auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
            auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
            return impl->ShouldPair(a->getUserIndex(), b->getUserIndex());
        }
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    std::vector<Body> bodies;
    std::vector<uint32_t> freeSlots;
    size_t liveCount = 0;
    std::array<uint32_t, kPhysicsLayerCount> layerMatrix{};
    Vector3 gravity{0, -9.81f, 0};
    // Dynamic bodies move after Bullet's last AABB update of a step; queries refresh first.
    bool aabbsStale = false;

    std::vector<Touch> touching;  // sorted by (a, b)
    std::vector<Touch> scratch;
    std::vector<Touch> nextTouching;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<CollisionEvent> enterEvents;
    std::vector<CollisionEvent> exitEvents;

    Impl() {
        layerMatrix.fill(kAllLayers);
        filter.impl = this;
        // Broadphase leaves stretch half a box ahead of a moving body, so a body that moves
        // a little at every step (a walking agent) is re-filed in the tree every few steps
        // rather than at each one. Only which pairs are looked at closer changes, not contacts.
        broadphase.setVelocityPrediction(0.5f);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(gravity));
    }

    ~Impl() {
        for (Body& body : bodies) {
            if (body.alive && body.inWorld) world.removeRigidBody(body.rigid.get());
        }
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // --- lookup -------------------------------------------------------------------

    Body* Find(BodyId id) {
        if (id.IsNull() || id.index >= bodies.size()) return nullptr;
        Body& body = bodies[id.index];
        return body.alive && body.generation == id.generation ? &body : nullptr;
    }
    const Body* Find(BodyId id) const { return const_cast<Impl*>(this)->Find(id); }

    template <class Self>
    static auto Require(Self& self, BodyId id, const char* call) -> decltype(self.Find(id)) {
        auto* body = self.Find(id);
        if (!body) {
            Log::Error(Str("PhysicsScene::", call, ": no live body with id ", id.index, ":", id.generation),
                       kLogCategory);
        }
        return body;
    }

    BodyId IdOf(int index) const {
        return {static_cast<uint32_t>(index), bodies[static_cast<size_t>(index)].generation};
    }

    // Bullet reports the child of a compound as a part index, and other things (a mesh's
    // triangle) in the same slot: only a compound's index names one of our shapes.
    static int ShapeIndex(const Body& body, int bulletIndex) {
        return body.compound && bulletIndex >= 0 ? bulletIndex : 0;
    }

    const Body* BodyOf(const btCollisionObject* object) const {
        int index = object->getUserIndex();
        if (index < 0 || static_cast<size_t>(index) >= bodies.size()) return nullptr;
        const Body& body = bodies[static_cast<size_t>(index)];
        return body.alive ? &body : nullptr;
    }

    // --- pairing ------------------------------------------------------------------

    bool ShouldPair(int indexA, int indexB) const {
        if (indexA < 0 || indexB < 0) return false;
        const Body& a = bodies[static_cast<size_t>(indexA)];
        const Body& b = bodies[static_cast<size_t>(indexB)];
        if (!(layerMatrix[static_cast<size_t>(a.layer)] & LayerBit(b.layer))) return false;
        if (a.isStatic && b.isStatic) return false;
        if (a.group != 0 && a.group == b.group) return false;
        if (a.trigger || b.trigger) return true;
        return a.IsDynamic() || b.IsDynamic();
    }

    // --- body state ---------------------------------------------------------------

    // Pushes the body's kind, mass and constraints into its Bullet object.
    void ApplyMotionType(Body& body) {
        btRigidBody& rigid = *body.rigid;
        if (body.IsDynamic()) {
            btVector3 inertia(0, 0, 0);
            body.shape->calculateLocalInertia(body.mass, inertia);
            rigid.setMassProps(body.mass, inertia);
        } else {
            rigid.setMassProps(0, btVector3(0, 0, 0));
        }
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
        rigid.setGravity(btVector3(0, 0, 0));
        rigid.setDamping(0, 0);
        ApplyConstraints(body);
        rigid.updateInertiaTensor();

        if (body.kinematic) {
            rigid.forceActivationState(DISABLE_DEACTIVATION);
        } else if (body.IsDynamic()) {
            rigid.forceActivationState(ACTIVE_TAG);
            rigid.setDeactivationTime(0);
        }
    }

    void ApplyConstraints(Body& body) {
        using C = BodyConstraints;
        body.rigid->setLinearFactor(
            AxisFactors(body.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
        body.rigid->setAngularFactor(
            AxisFactors(body.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
        if (body.IsDynamic()) {
            body.rigid->setLinearVelocity(body.rigid->getLinearVelocity() * body.rigid->getLinearFactor());
            body.rigid->setAngularVelocity(body.rigid->getAngularVelocity() * body.rigid->getAngularFactor());
        }
    }

    // Wakes every body touching `body`, so nothing keeps sleeping on a support that left.
    void WakeTouching(const Body& body) {
        const btCollisionObject* self = body.rigid.get();
        int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            if (manifold->getBody0() == self)
                const_cast<btCollisionObject*>(manifold->getBody1())->activate();
            if (manifold->getBody1() == self)
                const_cast<btCollisionObject*>(manifold->getBody0())->activate();
        }
    }

    void RemoveFromWorld(Body& body) {
        if (!body.inWorld) return;
        WakeTouching(body);
        world.removeRigidBody(body.rigid.get());
        body.inWorld = false;
    }

    // Re-registers the body so Bullet rebuilds its pairs with the current kind, layer and
    // trigger flag (the broadphase filter only runs when a pair is created).
    void Refresh(Body& body) {
        RemoveFromWorld(body);
        ApplyMotionType(body);
        if (body.enabled) {
            world.addRigidBody(body.rigid.get(), 1, -1);
            body.inWorld = true;
            if (body.IsDynamic()) body.rigid->activate(true);
        }
    }

    void Teleport(Body& body, const btTransform& transform) {
        btRigidBody& rigid = *body.rigid;
        rigid.setWorldTransform(transform);
        // Same previous pose: a kinematic body derives no velocity from a teleport.
        rigid.setInterpolationWorldTransform(transform);
        rigid.updateInertiaTensor();
        if (body.inWorld) world.updateSingleAabb(&rigid);
        if (body.IsDynamic()) rigid.activate(true);
    }

    // --- creation -----------------------------------------------------------------

    // One Bullet shape for `shape` under the body's scale, without its placement.
    static std::unique_ptr<btCollisionShape> MakeSingleShape(const ShapeDesc& shape, const Vector3& scale,
                                                             bool isStatic,
                                                             std::unique_ptr<btTriangleMesh>& mesh,
                                                             std::string& error) {
        switch (shape.type) {
            case ShapeType::Box: {
                Vector3 half = shape.halfExtents * scale;
                if (!IsFinite(half) || !(half.x > 0 && half.y > 0 && half.z > 0)) {
                    error = "box half extents must be positive";
                    return nullptr;
                }
                auto box = std::make_unique<btBoxShape>(ToBt(half));
                float thinnest = std::min({half.x, half.y, half.z});
                if (thinnest < 2 * kDefaultMargin) box->setMargin(thinnest * 0.5f);
                return box;
            }
            case ShapeType::Sphere: {
                float radius = shape.radius * std::max({scale.x, scale.y, scale.z});
                if (!IsFinite(radius) || !(radius > 0)) {
                    error = "sphere radius must be positive";
                    return nullptr;
                }
                return std::make_unique<btSphereShape>(radius);
            }
            case ShapeType::Capsule: {
                float radius = shape.radius * std::max(scale.x, scale.z);
                float height = shape.height * scale.y;
                if (!IsFinite(radius) || !IsFinite(height) || !(radius > 0) || height < 0) {
                    error = "capsule radius must be positive and height non-negative";
                    return nullptr;
                }
                // Bullet's height is the cylinder between the caps; ours is tip to tip.
                return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2 * radius));
            }
            case ShapeType::TriangleMesh: {
                if (!isStatic) {
                    error = "a triangle mesh must be static";
                    return nullptr;
                }
                if (shape.indices.empty() || shape.indices.size() % 3 != 0) {
                    error = "a triangle mesh needs a non-empty multiple of three indices";
                    return nullptr;
                }
                for (const Vector3& v : shape.vertices) {
                    if (!IsFinite(v * scale)) {
                        error = "a triangle mesh has a non-finite vertex";
                        return nullptr;
                    }
                }
                for (uint32_t index : shape.indices) {
                    if (index >= shape.vertices.size()) {
                        error = Str("triangle mesh index ", index, " is out of range (",
                                    shape.vertices.size(), " vertices)");
                        return nullptr;
                    }
                }
                mesh = std::make_unique<btTriangleMesh>(true, false);
                for (size_t i = 0; i < shape.indices.size(); i += 3) {
                    mesh->addTriangle(ToBt(shape.vertices[shape.indices[i]] * scale),
                                      ToBt(shape.vertices[shape.indices[i + 1]] * scale),
                                      ToBt(shape.vertices[shape.indices[i + 2]] * scale));
                }
                return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            }
        }
        error = "unknown shape type";
        return nullptr;
    }

    static bool IsPlaced(const ShapeDesc& shape) {
        return shape.center != Vector3(0) || shape.orientation != Quaternion(1, 0, 0, 0);
    }

    // The absolute scale a body's shapes are built under; false with `error` set when it is
    // not finite.
    static bool BodyScale(const Vector3& scale, Vector3& out, std::string& error) {
        if (!IsFinite(scale)) {
            error = "scale must be finite";
            return false;
        }
        out = Vector3(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z));
        return true;
    }

    // One part of a compound: its shape and where it sits in the body.
    struct Part {
        std::unique_ptr<btCollisionShape> shape;
        btTransform placement;
    };

    // The parts of a compound under `scale`; false with `error` set when one cannot be built.
    static bool MakeParts(const std::vector<ShapeDesc>& descs, const Vector3& scale, bool isStatic,
                          std::vector<Part>& parts, std::string& error) {
        parts.clear();
        parts.reserve(descs.size());
        for (size_t i = 0; i < descs.size(); ++i) {
            const ShapeDesc& part = descs[i];
            if (part.type == ShapeType::TriangleMesh) {
                error = "a triangle mesh cannot be part of a compound or placed off the body's centre";
                return false;
            }
            std::optional<Quaternion> orientation = Normalised(part.orientation);
            if (!IsFinite(part.center) || !orientation) {
                error = Str("shape ", i, " needs a finite center and a non-zero orientation");
                return false;
            }
            // The body's scale seen along the shape's own axes: exact for quarter turns
            // and uniform scales, a blend otherwise.
            glm::mat3 turn = glm::mat3_cast(glm::inverse(*orientation));
            Vector3 partScale = glm::sqrt(glm::matrixCompMult(turn, turn) * (scale * scale));
            std::unique_ptr<btTriangleMesh> unused;
            std::unique_ptr<btCollisionShape> child = MakeSingleShape(part, partScale, isStatic, unused, error);
            if (!child) {
                error = Str("shape ", i, ": ", error);
                return false;
            }
            parts.push_back({std::move(child), btTransform(ToBt(*orientation), ToBt(part.center * scale))});
        }
        return true;
    }

    // Whether `shapes` build as a compound (rather than one shape at the body's centre).
    static bool IsCompound(const std::vector<ShapeDesc>& shapes) {
        return shapes.size() > 1 || IsPlaced(shapes[0]);
    }

    // The body's collision shape into `body` (shape, its children, its mesh); false with
    // `error` set when the description cannot be built. A compound of one shape at the
    // body's centre is built as that shape alone.
    static bool MakeShape(const BodyDesc& desc, Body& body, std::string& error) {
        Vector3 scale;
        if (!BodyScale(desc.scale, scale, error)) return false;
        body.children.clear();
        body.mesh.reset();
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
        for (Part& part : parts) {
            compound->addChildShape(part.placement, part.shape.get());
            body.children.push_back(std::move(part.shape));
        }
        body.shape = std::move(compound);
        return true;
    }

    // Swaps in the built shape; `built` takes the old one, which must outlive this call.
    void ReplaceShape(Body& body, Body& built) {
        if (body.inWorld) WakeTouching(body);
        body.rigid->setCollisionShape(built.shape.get());
        std::swap(body.shape, built.shape);
        std::swap(body.children, built.children);
        std::swap(body.mesh, built.mesh);
        body.compound = built.compound;
        ShapeChanged(body);
    }

    // Puts `parts` in place of the children of the body's compound, which has as many:
    // the compound itself (and its tree of children) is kept, as a body whose scale is
    // tweened reshapes at every step.
    void RefillCompound(Body& body, std::vector<Part>& parts) {
        if (body.inWorld) WakeTouching(body);
        auto& compound = static_cast<btCompoundShape&>(*body.shape);
        btCompoundShapeChild* children = compound.getChildList();
        for (size_t i = 0; i < parts.size(); ++i) {
            btCollisionShape* shape = parts[i].shape.get();
            children[i].m_childShape = shape;
            children[i].m_childShapeType = shape->getShapeType();
            children[i].m_childMargin = shape->getMargin();
            compound.updateChildTransform(static_cast<int>(i), parts[i].placement, i + 1 == parts.size());
            body.children[i] = std::move(parts[i].shape);  // the old child goes now that nothing points to it
        }
        ShapeChanged(body);
    }

    // After a shape change. A body in the world stays there: its kind, layer and trigger
    // flag are unchanged, so its broadphase pairs are still the right ones and only their
    // contact algorithms, made for the old shape, are dropped (re-registering would
    // rebuild every pair). Its bounds are refreshed by the next step or query.
    void ShapeChanged(Body& body) {
        if (!body.inWorld) {
            Refresh(body);
            return;
        }
        btRigidBody& rigid = *body.rigid;
        world.getPairCache()->cleanProxyFromPairs(rigid.getBroadphaseHandle(), &dispatcher);
        // Mass properties follow the new shape.
        ApplyMotionType(body);
        aabbsStale = true;
        if (body.IsDynamic()) rigid.activate(true);
    }

    BodyId Create(const BodyDesc& desc) {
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
        if (dynamic && !(IsFinite(desc.mass) && desc.mass > 0))
            return fail("a dynamic body needs a positive mass");
        if (!(IsFinite(desc.drag) && desc.drag >= 0) ||
            !(IsFinite(desc.angularDrag) && desc.angularDrag >= 0)) {
            return fail("drag must be finite and non-negative");
        }

        Body built;
        std::string error;
        if (!MakeShape(desc, built, error)) return fail(error);

        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(bodies.size());
            bodies.emplace_back();
        }
        Body& body = bodies[index];
        body.alive = true;
        body.mesh = std::move(built.mesh);
        body.children = std::move(built.children);
        body.shape = std::move(built.shape);
        body.compound = built.compound;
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

        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body.shape.get());
        info.m_startWorldTransform = btTransform(ToBt(*rotation), ToBt(desc.position));
        info.m_friction = 0.6f;
        info.m_restitution = 0.0f;
        body.rigid = std::make_unique<btRigidBody>(info);
        body.rigid->setUserIndex(static_cast<int>(index));
        ++liveCount;
        Refresh(body);
        return {index, body.generation};
    }

    void Destroy(BodyId id, Body& body) {
        RemoveFromWorld(body);
        std::erase_if(touching, [id](const Touch& t) { return t.a == id || t.b == id; });
        body.rigid.reset();
        body.shape.reset();
        body.children.clear();
        body.mesh.reset();
        body.alive = false;
        body.generation = body.generation == UINT32_MAX ? 1 : body.generation + 1;
        freeSlots.push_back(id.index);
        --liveCount;
    }

    // --- stepping -----------------------------------------------------------------

    void Integrate(float dt) {
        btVector3 worldGravity = ToBt(gravity);
        for (Body& body : bodies) {
            if (!body.alive || !body.inWorld) continue;
            btRigidBody& rigid = *body.rigid;
            if (body.target) {
                // A kinematic body keeps its previous pose as the interpolation pose, so
                // Bullet derives the velocity of the move.
                rigid.setWorldTransform(*body.target);
                if (!body.kinematic) rigid.setInterpolationWorldTransform(*body.target);
                rigid.updateInertiaTensor();
                if (body.IsDynamic()) rigid.activate(true);
                body.target.reset();
            }
            if (!body.IsDynamic()) continue;
            if (!rigid.isActive()) {
                body.stepVelocity = body.stepAngularVelocity = btVector3(0, 0, 0);
                continue;
            }
            btVector3 acceleration = ToBt(body.acceleration) + ToBt(body.force) * rigid.getInvMass();
            if (body.useGravity) acceleration += worldGravity;
            btVector3 velocity = (rigid.getLinearVelocity() + acceleration * dt) * rigid.getLinearFactor();
            btVector3 angularAcceleration =
                ToBt(body.angularAcceleration) + rigid.getInvInertiaTensorWorld() * ToBt(body.torque);
            btVector3 angularVelocity =
                (rigid.getAngularVelocity() + angularAcceleration * dt) * rigid.getAngularFactor();
            velocity *= 1.0f / (1.0f + body.drag * dt);
            angularVelocity *= 1.0f / (1.0f + body.angularDrag * dt);
            rigid.setLinearVelocity(velocity);
            rigid.setAngularVelocity(angularVelocity);
            body.stepVelocity = velocity;
            body.stepAngularVelocity = angularVelocity;
            body.force = body.acceleration = body.torque = body.angularAcceleration = Vector3(0);
        }
    }

    void Step(float dt) {
        triggerEvents.clear();
        enterEvents.clear();
        exitEvents.clear();
        Integrate(dt);
        // maxSubSteps 0: exactly one internal step of dt, no interpolation.
        world.stepSimulation(dt, 0, dt);
        aabbsStale = true;
        CollectContacts();
    }

    // Velocity of the body at a world point: impact velocities for dynamic bodies (taken
    // before the solver), the move's velocity for kinematic ones.
    btVector3 VelocityAt(const Body& body, const btVector3& point, bool beforeStep) const {
        if (body.isStatic) return {0, 0, 0};
        const btRigidBody& rigid = *body.rigid;
        bool useStep = beforeStep && body.IsDynamic();
        btVector3 linear = useStep ? body.stepVelocity : rigid.getLinearVelocity();
        btVector3 angular = useStep ? body.stepAngularVelocity : rigid.getAngularVelocity();
        return linear + angular.cross(point - rigid.getCenterOfMassPosition());
    }

    Vector3 RelativeVelocity(const Touch& t, bool beforeStep) const {
        const Body& a = bodies[t.a.index];
        const Body& b = bodies[t.b.index];
        btVector3 point = ToBt(t.point);
        return ToVector(VelocityAt(a, point, beforeStep) - VelocityAt(b, point, beforeStep));
    }

    void Report(const Touch& t, bool enter) {
        if (t.trigger) {
            bool aIsTrigger = bodies[t.a.index].trigger;
            TriggerEvent event;
            event.type = enter ? TriggerEventType::Enter : TriggerEventType::Exit;
            event.trigger = aIsTrigger ? t.a : t.b;
            event.other = aIsTrigger ? t.b : t.a;
            event.triggerShape = aIsTrigger ? t.shapeA : t.shapeB;
            event.otherShape = aIsTrigger ? t.shapeB : t.shapeA;
            triggerEvents.push_back(event);
        } else {
            CollisionEvent event;
            event.a = t.a;
            event.b = t.b;
            event.shapeA = t.shapeA;
            event.shapeB = t.shapeB;
            event.point = t.point;
            event.normal = t.normal;
            event.relativeVelocity = RelativeVelocity(t, enter);
            (enter ? enterEvents : exitEvents).push_back(event);
        }
    }

    void CollectContacts() {
        scratch.clear();
        int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            int contacts = manifold->getNumContacts();
            if (contacts == 0) continue;
            const Body* body0 = BodyOf(manifold->getBody0());
            const Body* body1 = BodyOf(manifold->getBody1());
            if (!body0 || !body1) continue;
            int deepest = 0;
            for (int j = 1; j < contacts; ++j) {
                if (manifold->getContactPoint(j).getDistance() <
                    manifold->getContactPoint(deepest).getDistance()) {
                    deepest = j;
                }
            }
            const btManifoldPoint& point = manifold->getContactPoint(deepest);
            Touch t;
            t.a = IdOf(manifold->getBody0()->getUserIndex());
            t.b = IdOf(manifold->getBody1()->getUserIndex());
            t.trigger = body0->trigger || body1->trigger;
            t.separation = float(point.getDistance());
            t.shapeA = ShapeIndex(*body0, point.m_index0);
            t.shapeB = ShapeIndex(*body1, point.m_index1);
            t.point = ToVector((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            t.normal = ToVector(point.m_normalWorldOnB);
            if (t.b < t.a) {
                std::swap(t.a, t.b);
                std::swap(t.shapeA, t.shapeB);
                t.normal = -t.normal;
            }
            scratch.push_back(t);
        }
        auto byPair = [](const Touch& x, const Touch& y) { return std::tie(x.a, x.b) < std::tie(y.a, y.b); };
        std::sort(scratch.begin(), scratch.end(), [&](const Touch& x, const Touch& y) {
            if (byPair(x, y) || byPair(y, x)) return byPair(x, y);
            return x.separation < y.separation;
        });
        // Compound or concave shapes may give a pair several manifolds: keep the deepest.
        scratch.erase(std::unique(scratch.begin(), scratch.end(),
                                  [](const Touch& x, const Touch& y) { return x.a == y.a && x.b == y.b; }),
                      scratch.end());

        nextTouching.clear();
        size_t p = 0;
        size_t c = 0;
        while (p < touching.size() || c < scratch.size()) {
            bool takePrevious =
                c == scratch.size() || (p < touching.size() && byPair(touching[p], scratch[c]));
            bool takeCurrent =
                p == touching.size() || (c < scratch.size() && byPair(scratch[c], touching[p]));
            if (takePrevious) {
                Report(touching[p++], false);
            } else if (takeCurrent) {
                const Touch& now = scratch[c++];
                if (now.separation <= kEnterSeparation) {
                    Report(now, true);
                    nextTouching.push_back(now);
                }
            } else {
                const Touch& before = touching[p++];
                const Touch& now = scratch[c++];
                if (now.separation >= kExitSeparation) {
                    Report(before, false);
                } else {
                    if (now.trigger != before.trigger) {
                        Report(before, false);
                        Report(now, true);
                    }
                    nextTouching.push_back(now);
                }
            }
        }
        touching.swap(nextTouching);
    }

    // --- queries ------------------------------------------------------------------

    void RefreshAabbs() {
        if (!aabbsStale) return;
        world.updateAabbs();
        aabbsStale = false;
    }

    bool Accepts(const btCollisionObject* object, uint32_t layerMask) const {
        const Body* body = BodyOf(object);
        return body && body->inWorld && (layerMask & LayerBit(body->layer));
    }

    // Query callbacks that filter by our layer mask instead of Bullet's collision groups.
    struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
        ClosestRay(const Impl* impl, uint32_t mask, const btVector3& from, const btVector3& to)
            : ClosestRayResultCallback(from, to), scene(impl), layerMask(mask) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return scene->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            btScalar fraction = ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
            shape = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            return fraction;
        }
        const Impl* scene;
        uint32_t layerMask;
        int shape = -1;
    };

    struct AllRay final : btCollisionWorld::AllHitsRayResultCallback {
        AllRay(const Impl* impl, uint32_t mask, const btVector3& from, const btVector3& to)
            : AllHitsRayResultCallback(from, to), scene(impl), layerMask(mask) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return scene->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            shapes.push_back(result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1);
            return AllHitsRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
        const Impl* scene;
        uint32_t layerMask;
        std::vector<int> shapes;  // parallel to m_collisionObjects
    };

    struct SphereOverlap final : btCollisionWorld::ContactResultCallback {
        SphereOverlap(const Impl* impl, uint32_t mask, const btCollisionObject* probeObject)
            : scene(impl), layerMask(mask), probe(probeObject) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return scene->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                                 const btCollisionObjectWrapper* wrap1, int, int) override {
            if (point.getDistance() > 0) return 0;
            bool probeFirst = wrap0->getCollisionObject() == probe;
            const btCollisionObject* other =
                probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
            int index = probeFirst ? point.m_index1 : point.m_index0;
            const Body* body = scene->BodyOf(other);
            if (body) hits.emplace_back(other->getUserIndex(), ShapeIndex(*body, index));
            return 0;
        }
        const Impl* scene;
        uint32_t layerMask;
        const btCollisionObject* probe;
        std::vector<std::pair<int, int>> hits;  // (body index, shape index)
    };
};

// --- PhysicsScene ---------------------------------------------------------------------

PhysicsScene::PhysicsScene() : _impl(std::make_unique<Impl>()) {}
PhysicsScene::~PhysicsScene() = default;

void PhysicsScene::SetGravity(const Vector3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("PhysicsScene::SetGravity: gravity must be finite", kLogCategory);
        return;
    }
    _impl->gravity = gravity;
    for (Impl::Body& body : _impl->bodies) {
        if (body.alive && body.inWorld && body.IsDynamic()) body.rigid->activate(true);
    }
}

Vector3 PhysicsScene::Gravity() const {
    return _impl->gravity;
}

void PhysicsScene::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error(Str("PhysicsScene::SetLayerCollision: layers ", layerA, ", ", layerB, " must be in 0..31"),
                   kLogCategory);
        return;
    }
    if (LayersCollide(layerA, layerB) == collide) return;
    auto set = [&](int row, int column) {
        uint32_t& bits = _impl->layerMatrix[static_cast<size_t>(row)];
        bits = collide ? bits | LayerBit(column) : bits & ~LayerBit(column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    for (Impl::Body& body : _impl->bodies) {
        if (body.alive && body.inWorld && (body.layer == layerA || body.layer == layerB))
            _impl->Refresh(body);
    }
}

bool PhysicsScene::LayersCollide(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (_impl->layerMatrix[static_cast<size_t>(layerA)] & LayerBit(layerB)) != 0;
}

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
    body->target = btTransform(ToBt(*rotation), ToBt(pose.position));
}

void PhysicsScene::SetVelocity(BodyId id, const Vector3& metresPerSecond) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetVelocity");
    if (!body || !body->IsDynamic()) return;
    if (!IsFinite(metresPerSecond)) {
        Log::Error("PhysicsScene::SetVelocity: velocity must be finite", kLogCategory);
        return;
    }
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
    if (!body || body->kinematic == kinematic) return;
    if (body->isStatic) {
        Log::Error("PhysicsScene::SetKinematic: a static body cannot change kind", kLogCategory);
        return;
    }
    body->kinematic = kinematic;
    body->rigid->setLinearVelocity(btVector3(0, 0, 0));
    body->rigid->setAngularVelocity(btVector3(0, 0, 0));
    body->force = body->acceleration = body->torque = body->angularAcceleration = Vector3(0);
    _impl->Refresh(*body);
}

void PhysicsScene::SetUseGravity(BodyId id, bool useGravity) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetUseGravity");
    if (!body) return;
    body->useGravity = useGravity;
    if (body->IsDynamic()) body->rigid->activate(true);
}

void PhysicsScene::SetTrigger(BodyId id, bool trigger) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetTrigger");
    if (!body || body->trigger == trigger) return;
    body->trigger = trigger;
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
    _impl->Refresh(*body);
}

void PhysicsScene::SetEnabled(BodyId id, bool enabled) {
    Impl::Body* body = Impl::Require(*_impl, id, "SetEnabled");
    if (!body || body->enabled == enabled) return;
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
    Vector3 closest = glm::clamp(centre, ToVector(aabbMin), ToVector(aabbMax));
    float distance = glm::length(closest - centre);
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    if (falloff <= 0) return;

    Vector3 position = ToVector(transform.getOrigin());
    Vector3 offset = position - (centre - Vector3(0, upwardsModifier, 0));
    float length = glm::length(offset);
    Vector3 direction = length > 1e-6f ? offset / length : vec3::up;
    AddForce(id, direction * (force * falloff), mode);
}

void PhysicsScene::Step(float dtSeconds) {
    if (!(IsFinite(dtSeconds) && dtSeconds > 0)) {
        Log::Error(Str("PhysicsScene::Step: the step must be positive, got ", dtSeconds), kLogCategory);
        return;
    }
    _impl->Step(dtSeconds);
}

const std::vector<TriggerEvent>& PhysicsScene::TriggerEvents() const {
    return _impl->triggerEvents;
}
const std::vector<CollisionEvent>& PhysicsScene::CollisionEnterEvents() const {
    return _impl->enterEvents;
}
const std::vector<CollisionEvent>& PhysicsScene::CollisionExitEvents() const {
    return _impl->exitEvents;
}

namespace {

// A usable ray, or nullopt (logged) for a zero or non-finite one.
std::optional<std::pair<btVector3, btVector3>> RayEnds(const char* call, const Vector3& origin,
                                                       const Vector3& direction, float& maxDistance) {
    float length = glm::length(direction);
    if (!IsFinite(origin) || !IsFinite(direction) || !(length > 1e-9f) || std::isnan(maxDistance)) {
        Log::Error(Str("PhysicsScene::", call, ": the ray needs a finite origin and a non-zero direction"),
                   kLogCategory);
        return std::nullopt;
    }
    if (maxDistance <= 0) return std::nullopt;
    maxDistance = std::min(maxDistance, kMaxRayDistance);
    return std::make_pair(ToBt(origin), ToBt(origin + direction / length * maxDistance));
}

}  // namespace

std::optional<RayHit> PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask) const {
    auto ends = RayEnds("Raycast", origin, direction, maxDistance);
    if (!ends) return std::nullopt;
    _impl->RefreshAabbs();
    Impl::ClosestRay callback(_impl.get(), layerMask, ends->first, ends->second);
    _impl->world.rayTest(ends->first, ends->second, callback);
    if (!callback.hasHit()) return std::nullopt;
    RayHit hit;
    hit.body = _impl->IdOf(callback.m_collisionObject->getUserIndex());
    hit.shape = Impl::ShapeIndex(_impl->bodies[hit.body.index], callback.shape);
    hit.point = ToVector(callback.m_hitPointWorld);
    hit.normal = ToVector(callback.m_hitNormalWorld.normalized());
    hit.distance = float(callback.m_closestHitFraction) * maxDistance;
    return hit;
}

std::vector<RayHit> PhysicsScene::RaycastAll(const Vector3& origin, const Vector3& direction,
                                             float maxDistance, uint32_t layerMask) const {
    std::vector<RayHit> hits;
    auto ends = RayEnds("RaycastAll", origin, direction, maxDistance);
    if (!ends) return hits;
    _impl->RefreshAabbs();
    Impl::AllRay callback(_impl.get(), layerMask, ends->first, ends->second);
    _impl->world.rayTest(ends->first, ends->second, callback);
    for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
        RayHit hit;
        hit.body = _impl->IdOf(callback.m_collisionObjects[i]->getUserIndex());
        hit.shape = Impl::ShapeIndex(_impl->bodies[hit.body.index], callback.shapes[size_t(i)]);
        hit.point = ToVector(callback.m_hitPointWorld[i]);
        hit.normal = ToVector(callback.m_hitNormalWorld[i].normalized());
        hit.distance = float(callback.m_hitFractions[i]) * maxDistance;
        hits.push_back(hit);
    }
    // A mesh reports every triangle it crosses: keep each shape's nearest hit.
    std::sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) {
        return std::tie(x.body, x.shape, x.distance) < std::tie(y.body, y.shape, y.distance);
    });
    hits.erase(
        std::unique(hits.begin(), hits.end(),
                    [](const RayHit& x, const RayHit& y) { return x.body == y.body && x.shape == y.shape; }),
        hits.end());
    std::sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.body < y.body;
    });
    return hits;
}

std::vector<ShapeHit> PhysicsScene::OverlapSphereShapes(const Vector3& centre, float radius,
                                                        uint32_t layerMask) const {
    std::vector<ShapeHit> result;
    if (!IsFinite(centre) || !IsFinite(radius) || radius < 0) {
        Log::Error("PhysicsScene::OverlapSphere: needs a finite centre and a non-negative radius",
                   kLogCategory);
        return result;
    }
    _impl->RefreshAabbs();
    // A zero radius asks which bodies contain the point; Bullet needs a real sphere.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    probe.setUserIndex(-1);
    Impl::SphereOverlap callback(_impl.get(), layerMask, &probe);
    _impl->world.contactTest(&probe, callback);
    std::sort(callback.hits.begin(), callback.hits.end());
    callback.hits.erase(std::unique(callback.hits.begin(), callback.hits.end()), callback.hits.end());
    for (auto [index, shape] : callback.hits) {
        if (index >= 0) result.push_back({_impl->IdOf(index), shape});
    }
    return result;
}

std::vector<BodyId> PhysicsScene::OverlapSphere(const Vector3& centre, float radius,
                                                uint32_t layerMask) const {
    std::vector<BodyId> result;
    for (const ShapeHit& hit : OverlapSphereShapes(centre, radius, layerMask)) {
        if (result.empty() || result.back() != hit.body) result.push_back(hit.body);
    }
    return result;
}

}  // namespace engine
