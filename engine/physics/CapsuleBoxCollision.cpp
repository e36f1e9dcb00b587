// Contacts between a capsule and a box (a robot or a prop on a floor, a ramp, a crate):
// a common pair in our scenes. Bullet's general convex pair runs GJK, finding one
// point a step that the manifold collects over several steps; here the segment's closest
// point to the box is found exactly, and both cap centres near the box give a point, so a
// capsule lying on a box has its two-point support from its first step. A segment that
// touches or enters the box (a deep overlap) goes to GJK with its penetration solver.
#include "engine/physics/PhysicsSceneImpl.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// The point of the box [-h, h] nearest `p` (both in the box's space).
btVector3 ClampToBox(const btVector3& p, const btVector3& h) {
    return {std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
            std::clamp(p.z(), -h.z(), h.z())};
}

// The parameter t in [0, 1] of the point of segment a + t d nearest the box [-h, h]. The
// squared distance is convex and piecewise quadratic in t, its pieces split where the
// segment crosses a face plane: each piece's minimum is found in closed form.
btScalar NearestOnSegment(const btVector3& a, const btVector3& d, const btVector3& h) {
    btScalar cuts[8];
    int count = 0;
    cuts[count++] = 0;
    cuts[count++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (btScalar bound : {-h[i], h[i]}) {
            btScalar t = (bound - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[count++] = t;
        }
    }
    for (int i = 1; i < count; ++i)  // insertion sort of at most eight
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    btScalar bestT = 0;
    btScalar best = SIMD_INFINITY;
    for (int k = 0; k + 1 < count; ++k) {
        const btScalar lo = cuts[k], hi = cuts[k + 1];
        const btScalar mid = (lo + hi) / 2;
        // On this piece each axis is below, inside or above the box throughout.
        btScalar num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar s = a[i] + mid * d[i];
            if (s > h[i] || s < -h[i]) {
                const btScalar bound = s > h[i] ? h[i] : -h[i];
                num -= (a[i] - bound) * d[i];
                den += d[i] * d[i];
            }
        }
        const btScalar t = den > 0 ? std::clamp(num / den, lo, hi) : mid;
        const btVector3 p = a + d * t;
        const btScalar dist2 = (p - ClampToBox(p, h)).length2();
        if (dist2 < best) {
            best = dist2;
            bestT = t;
        }
    }
    return bestT;
}

class CapsuleBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        bool swapped)
        : btActivatingCollisionAlgorithm(info, body0, body1), _swapped(swapped) {
        const btCollisionObject* capsule = (swapped ? body1 : body0)->getCollisionObject();
        const btCollisionObject* box = (swapped ? body0 : body1)->getCollisionObject();
        if (m_dispatcher->needsCollision(capsule, box))
            _manifold = m_dispatcher->getNewManifold(capsule, box);
    }
    ~CapsuleBoxAlgorithm() override {
        if (_manifold) m_dispatcher->releaseManifold(_manifold);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override {
        if (!_manifold) return;
        const btCollisionObjectWrapper* capsuleWrap = _swapped ? body1 : body0;
        const btCollisionObjectWrapper* boxWrap = _swapped ? body0 : body1;
        const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        const btTransform& capsulePose = capsuleWrap->getWorldTransform();
        const btTransform& boxPose = boxWrap->getWorldTransform();
        // The manifold holds the capsule as body 0 and the box as body 1: points are given
        // on the box, normals point from the box to the capsule.
        result->setPersistentManifold(_manifold);

        const btScalar radius = capsule->getRadius();
        const btVector3 axis =
            capsulePose.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
        const btTransform toBox = boxPose.inverse();
        const btVector3 a = toBox(capsulePose.getOrigin() + axis);
        const btVector3 d = toBox(capsulePose.getOrigin() - axis) - a;
        const btVector3 h = box->getHalfExtentsWithMargin();
        const btScalar reach =
            _manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;

        const btScalar nearest = NearestOnSegment(a, d, h);
        const btVector3 centre = a + d * nearest;
        const btVector3 onBox = ClampToBox(centre, h);
        const btScalar distance = (centre - onBox).length();
        if (distance <= SIMD_EPSILON * 10) {
            Penetrating(capsuleWrap, boxWrap, dispatchInfo, result);
        } else if (distance - radius <= reach) {
            // Each cap centre near the box adds its own point; the nearest point covers a
            // segment crossing an edge or a corner between them.
            btScalar along[3] = {0, 1, nearest};
            const int points = nearest > 0 && nearest < 1 ? 3 : 2;
            for (int k = 0; k < points; ++k) {
                const btVector3 c = a + d * along[k];
                const btVector3 q = ClampToBox(c, h);
                const btScalar gap = (c - q).length();
                if (gap <= SIMD_EPSILON * 10 || gap - radius > reach) continue;
                const btVector3 normal = boxPose.getBasis() * ((c - q) / gap);
                result->addContactPoint(normal, boxPose(q), gap - radius);
            }
        }
        if (_manifold->getNumContacts()) result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // continuous collision is not used by our bodies
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (_manifold) manifolds.push_back(_manifold);
    }

private:
    // The segment reaches into the box: GJK with EPA finds the way out, as the general pair does.
    void Penetrating(const btCollisionObjectWrapper* capsuleWrap, const btCollisionObjectWrapper* boxWrap,
                     const btDispatcherInfo& dispatchInfo, btManifoldResult* result) {
        const auto* capsule = static_cast<const btConvexShape*>(capsuleWrap->getCollisionShape());
        const auto* box = static_cast<const btConvexShape*>(boxWrap->getCollisionShape());
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver depthSolver;
        btGjkPairDetector gjk(capsule, box, &simplex, &depthSolver);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = capsuleWrap->getWorldTransform();
        input.m_transformB = boxWrap->getWorldTransform();
        const btScalar reach = capsule->getMargin() + box->getMargin() +
                               _manifold->getContactBreakingThreshold() +
                               result->m_closestPointDistanceThreshold;
        input.m_maximumDistanceSquared = reach * reach;
        gjk.getClosestPoints(input, *result, dispatchInfo.m_debugDraw);
    }

    bool _swapped;
    btPersistentManifold* _manifold = nullptr;
};

struct CapsuleBoxCreate final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
        return new (memory) CapsuleBoxAlgorithm(info, body0, body1, m_swapped);
    }
};

}  // namespace

void RegisterCapsuleBoxCollision(btCollisionDispatcher& dispatcher) {
    // Stateless, shared by every scene for the process's life.
    static CapsuleBoxCreate capsuleFirst;
    static CapsuleBoxCreate boxFirst = [] {
        CapsuleBoxCreate c;
        c.m_swapped = true;
        return c;
    }();
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleFirst);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxFirst);
}

}  // namespace engine
