// PhysicsScene: rays and sphere overlaps.
#include "engine/physics/PhysicsScene.h"

#include <tuple>
#include <utility>

#include "engine/physics/PhysicsSceneImpl.h"

namespace engine {

// Answers rays and sphere overlaps against the Bullet world and turns the results into body ids
// and shape indexes. A query checks its input, refreshes stale bounds, runs a Bullet test through
// a callback that filters by layer mask, then converts what the callback gathered. The refresh
// must come before the test: stepping sets `aabbsStale` after bodies have moved, and the
// broadphase would otherwise search old boxes. Results that can repeat, such as several triangles
// or contact points on one shape, are sorted and reduced before they are returned.
void PhysicsScene::Impl::RefreshAabbs() {
    if (!aabbsStale) return;
    world.updateAabbs();
    // Further queries before the next step then skip the update.
    aabbsStale = false;
}

// Only the query's mask is consulted, not the layer matrix or the trigger flag, so triggers can be
// hit too. BodyOf gives null for an object whose user index is negative or names a dead slot.
bool PhysicsScene::Impl::Accepts(const btCollisionObject* object, uint32_t layerMask) const {
    const Body* body = BodyOf(object);
    return body && body->inWorld && (layerMask & LayerBit(body->layer));
}

// Query callbacks that filter by our layer mask instead of Bullet's collision groups.
struct PhysicsScene::Impl::ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const Impl* impl, uint32_t mask, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), scene(impl), layerMask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return scene->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask);
    }
    // The base class records the hit and returns its fraction, which makes Bullet ignore anything
    // farther. Later calls are therefore nearer hits, and the last `shape` written belongs to the
    // closest one. Without local shape info the index is -1, which ShapeIndex turns into 0.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        btScalar fraction = ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        shape = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return fraction;
    }
    const Impl* scene;
    uint32_t layerMask;
    int shape = -1;
};

struct PhysicsScene::Impl::AllRay final : btCollisionWorld::AllHitsRayResultCallback {
    AllRay(const Impl* impl, uint32_t mask, const btVector3& from, const btVector3& to)
        : AllHitsRayResultCallback(from, to), scene(impl), layerMask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return scene->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask);
    }
    // One push here matches the one the base makes into its own arrays, so entry i describes the
    // same hit in both. The base does not shorten the ray, so hits behind the first are reported
    // as well.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        shapes.push_back(result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1);
        return AllHitsRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const Impl* scene;
    uint32_t layerMask;
    std::vector<int> shapes;  // parallel to m_collisionObjects
};

struct PhysicsScene::Impl::SphereOverlap final : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const Impl* impl, uint32_t mask, const btCollisionObject* probeObject)
        : scene(impl), layerMask(mask), probe(probeObject) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return scene->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        // Bullet also reports points that are near but still apart; a positive distance is a gap,
        // not an overlap.
        if (point.getDistance() > 0) return 0;
        // The probe may arrive on either side of the pair, so the other body and its child index
        // are picked by comparing objects, not by position.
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
    // Filled once per contact point, so the same pair can appear several times until the caller
    // removes duplicates.
    std::vector<std::pair<int, int>> hits;  // (body index, shape index)
};

namespace {

// A usable ray, or nullopt (logged) for a zero or non-finite one.
std::optional<std::pair<btVector3, btVector3>> RayEnds(const char* call, const Vector3& origin,
                                                       const Vector3& direction, float& maxDistance) {
    float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length fails it too. An infinite `maxDistance`
    // is accepted, as the clamp below makes it finite.
    if (!IsFinite(origin) || !IsFinite(direction) || !(length > 1e-9f) || std::isnan(maxDistance)) {
        Log::Error(Str("PhysicsScene::", call, ": the ray needs a finite origin and a non-zero direction"),
                   kLogCategory);
        return std::nullopt;
    }
    // A ray with no reach is an ordinary miss, so nothing is logged.
    if (maxDistance <= 0) return std::nullopt;
    // Changes the caller's variable on purpose: hit fractions are relative to the clamped ray.
    // With an infinite distance, a hit at fraction 0.25 lies at 250000, a quarter of 1.0e6.
    maxDistance = std::min(maxDistance, kMaxRayDistance);
    // Dividing by the length makes `maxDistance` a world distance whatever the direction's size:
    // direction (0, 0, 2) with distance 10 ends 10 units away, not 20.
    return std::make_pair(ToBt(origin), ToBt(origin + direction / length * maxDistance));
}

}  // namespace

std::optional<BodyRayHit> PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, uint32_t layerMask) const {
    auto ends = RayEnds("Raycast", origin, direction, maxDistance);
    if (!ends) return std::nullopt;
    _impl->RefreshAabbs();
    Impl::ClosestRay callback(_impl.get(), layerMask, ends->first, ends->second);
    _impl->world.rayTest(ends->first, ends->second, callback);
    if (!callback.hasHit()) return std::nullopt;
    BodyRayHit hit;
    hit.body = _impl->IdOf(callback.m_collisionObject->getUserIndex());
    // Needs `hit.body` set first, as its index selects the body that tells whether the raw index
    // is a compound's child.
    hit.shape = Impl::ShapeIndex(_impl->bodies[hit.body.index], callback.shape);
    hit.point = ToVector(callback.m_hitPointWorld);
    hit.normal = ToVector(callback.m_hitNormalWorld.normalized());
    hit.distance = float(callback.m_closestHitFraction) * maxDistance;
    return hit;
}

std::vector<BodyRayHit> PhysicsScene::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, uint32_t layerMask) const {
    std::vector<BodyRayHit> hits;
    auto ends = RayEnds("RaycastAll", origin, direction, maxDistance);
    if (!ends) return hits;
    _impl->RefreshAabbs();
    Impl::AllRay callback(_impl.get(), layerMask, ends->first, ends->second);
    _impl->world.rayTest(ends->first, ends->second, callback);
    for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
        BodyRayHit hit;
        hit.body = _impl->IdOf(callback.m_collisionObjects[i]->getUserIndex());
        hit.shape = Impl::ShapeIndex(_impl->bodies[hit.body.index], callback.shapes[size_t(i)]);
        hit.point = ToVector(callback.m_hitPointWorld[i]);
        hit.normal = ToVector(callback.m_hitNormalWorld[i].normalized());
        hit.distance = float(callback.m_hitFractions[i]) * maxDistance;
        hits.push_back(hit);
    }
    // A mesh reports every triangle it crosses: keep each shape's nearest hit.
    std::sort(hits.begin(), hits.end(), [](const BodyRayHit& x, const BodyRayHit& y) {
        // Distance comes last in the key, so the nearest hit of each shape leads its run and is
        // the one std::unique keeps. Triangles of one mesh hit at 7 and 3 sort to 3, 7, and the 7
        // is dropped.
        return std::tie(x.body, x.shape, x.distance) < std::tie(y.body, y.shape, y.distance);
    });
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const BodyRayHit& x, const BodyRayHit& y) {
                               return x.body == y.body && x.shape == y.shape;
                           }),
               hits.end());
    std::sort(hits.begin(), hits.end(), [](const BodyRayHit& x, const BodyRayHit& y) {
        // Callers get the hits nearest first; equal distances fall back to the body id.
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
    // The probe is never added to the world, so it forms no lasting pairs. It only points at
    // `sphere`, which must stay alive until the test is done.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    probe.setUserIndex(-1);
    Impl::SphereOverlap callback(_impl.get(), layerMask, &probe);
    _impl->world.contactTest(&probe, callback);
    // Sorting brings duplicates together and groups the shapes of a body: (4, 1), (2, 0), (4, 1)
    // becomes (2, 0), (4, 1). OverlapSphere relies on this grouping.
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
        // Comparing with the last id is enough because a body's shapes are adjacent: shapes 0 and
        // 2 of one body give a single entry.
        if (result.empty() || result.back() != hit.body) result.push_back(hit.body);
    }
    return result;
}

}  // namespace engine
