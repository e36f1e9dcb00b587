#pragma once

// Internal to engine/physics: the Bullet world behind PhysicsScene, shared by the files
// that implement it: PhysicsScene.cpp (the world, gravity, layers), PhysicsSceneBodies.cpp
// (bodies and shapes, their state and forces), PhysicsSceneStep.cpp (stepping and
// contacts) and PhysicsSceneQueries.cpp (rays and overlaps). Nothing outside the module
// includes it.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace physics_detail {
inline constexpr const char* kLogCategory = "physics";

// A pair starts touching at zero separation and keeps touching until it opens wider
// than kExitSeparation; the gap absorbs the solver's jitter around a resting contact.
inline constexpr float kEnterSeparation = 0.0f;
inline constexpr float kExitSeparation = 0.02f;
// Rays longer than this lose precision in single-precision maths and are clamped.
inline constexpr float kMaxRayDistance = 1.0e6f;
// Bullet's default collision margin; shapes thinner than twice this get a smaller one.
inline constexpr float kDefaultMargin = 0.04f;

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToVector(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToQuaternion(const btQuaternion& q) {
    return Quaternion(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}

inline bool IsFinite(float v) {
    return std::isfinite(v);
}
inline bool IsFinite(const Vector3& v) {
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z);
}
inline bool IsFinite(const Quaternion& q) {
    return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w);
}

// Unit rotation, or nullopt for a zero or non-finite quaternion.
inline std::optional<Quaternion> Normalised(const Quaternion& q) {
    if (!IsFinite(q)) return std::nullopt;
    float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(length > 1e-6f)) return std::nullopt;
    return Quaternion(q.w / length, q.x / length, q.y / length, q.z / length);
}

inline bool ValidLayer(int layer) {
    return layer >= 0 && layer < kPhysicsLayerCount;
}

inline btVector3 AxisFactors(BodyConstraints constraints, BodyConstraints x, BodyConstraints y,
                             BodyConstraints z) {
    return {HasAll(constraints, x) ? 0.0f : 1.0f, HasAll(constraints, y) ? 0.0f : 1.0f,
            HasAll(constraints, z) ? 0.0f : 1.0f};
}
}  // namespace physics_detail

using namespace physics_detail;  // the files of this scene share these helpers

// Registers the capsule-box contact algorithm with `dispatcher` (CapsuleBoxCollision.cpp).
void RegisterCapsuleBoxCollision(btCollisionDispatcher& dispatcher);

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
        // A step refreshes the bounds of awake bodies only: sleeping and static ones do not
        // move, and whatever moves or reshapes one of them refreshes its bounds there.
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(gravity));
        RegisterCapsuleBoxCollision(dispatcher);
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
    void ApplyMotionType(Body& body);

    void ApplyConstraints(Body& body);

    // Wakes every body touching `body`, so nothing keeps sleeping on a support that left.
    void WakeTouching(const Body& body);

    void RemoveFromWorld(Body& body);

    // Re-registers the body so Bullet rebuilds its pairs with the current kind, layer and
    // trigger flag (the broadphase filter only runs when a pair is created).
    void Refresh(Body& body);

    void Teleport(Body& body, const btTransform& transform);

    // --- creation -----------------------------------------------------------------

    // One Bullet shape for `shape` under the body's scale, without its placement.
    static std::unique_ptr<btCollisionShape> MakeSingleShape(const ShapeDesc& shape, const Vector3& scale,
                                                             bool isStatic,
                                                             std::unique_ptr<btTriangleMesh>& mesh,
                                                             std::string& error);

    static bool IsPlaced(const ShapeDesc& shape);

    // The absolute scale a body's shapes are built under; false with `error` set when it is
    // not finite.
    static bool BodyScale(const Vector3& scale, Vector3& out, std::string& error);

    // One part of a compound: its shape and where it sits in the body.
    struct Part {
        std::unique_ptr<btCollisionShape> shape;
        btTransform placement;
    };

    // The parts of a compound under `scale`; false with `error` set when one cannot be built.
    static bool MakeParts(const std::vector<ShapeDesc>& descs, const Vector3& scale, bool isStatic,
                          std::vector<Part>& parts, std::string& error);

    // Whether `shapes` build as a compound (rather than one shape at the body's centre).
    static bool IsCompound(const std::vector<ShapeDesc>& shapes);

    // The body's collision shape into `body` (shape, its children, its mesh); false with
    // `error` set when the description cannot be built. A compound of one shape at the
    // body's centre is built as that shape alone.
    static bool MakeShape(const BodyDesc& desc, Body& body, std::string& error);

    // Swaps in the built shape; `built` takes the old one, which must outlive this call.
    void ReplaceShape(Body& body, Body& built);

    // Puts `parts` in place of the children of the body's compound, which has as many:
    // the compound itself (and its tree of children) is kept, as a body whose scale is
    // tweened reshapes at every step.
    void RefillCompound(Body& body, std::vector<Part>& parts);

    // After a shape change. A body in the world stays there: its kind, layer and trigger
    // flag are unchanged, so its broadphase pairs are still the right ones and only their
    // contact algorithms, made for the old shape, are dropped (re-registering would
    // rebuild every pair). Its bounds are refreshed by the next step or query.
    void ShapeChanged(Body& body);

    BodyId Create(const BodyDesc& desc);

    void Destroy(BodyId id, Body& body);

    // --- stepping -----------------------------------------------------------------

    void Integrate(float dt);

    void Step(float dt);

    // Velocity of the body at a world point: impact velocities for dynamic bodies (taken
    // before the solver), the move's velocity for kinematic ones.
    btVector3 VelocityAt(const Body& body, const btVector3& point, bool beforeStep) const;

    Vector3 RelativeVelocity(const Touch& t, bool beforeStep) const;

    void Report(const Touch& t, bool enter);

    void CollectContacts();

    // --- queries ------------------------------------------------------------------

    void RefreshAabbs();

    bool Accepts(const btCollisionObject* object, uint32_t layerMask) const;

    // Query callbacks that filter by our layer mask instead of Bullet's collision groups.
    struct ClosestRay;

    struct AllRay;

    struct SphereOverlap;
};

}  // namespace engine
