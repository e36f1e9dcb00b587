// PhysicsScene: one fixed step, and the contacts and events it leaves.
#include "engine/physics/PhysicsScene.h"

#include <tuple>
#include <utility>

#include "engine/physics/PhysicsSceneImpl.h"

namespace engine {

// Advances the world by one step and derives trigger and collision events from the contacts it
// leaves. Step clears the old events, has Integrate turn targets and accumulated forces into poses
// and velocities, runs Bullet once, then lets CollectContacts compare the contacts with
// `touching`, the pairs remembered from the step before. Integrate must run before the solver,
// since it saves the velocities that enter events later report as the impact. The public accessors
// return references to the event lists, whose contents last until the next accepted step.
void PhysicsScene::Impl::Integrate(float dt) {
    btVector3 worldGravity = ToBt(gravity);
    for (Body& body : bodies) {
        if (!body.alive || !body.inWorld) continue;
        btRigidBody& rigid = *body.rigid;
        if (body.target) {
            // A kinematic body keeps its previous pose as the interpolation pose, so
            // Bullet derives the velocity of the move.
            rigid.setWorldTransform(*body.target);
            if (!body.kinematic) rigid.setInterpolationWorldTransform(*body.target);
            // The world-space inertia depends on the rotation just set, and the torque below uses
            // it.
            rigid.updateInertiaTensor();
            // Without waking, the body would be skipped by the activity check below.
            if (body.IsDynamic()) rigid.activate(true);
            if (body.inWorld && !rigid.isActive()) world.updateSingleAabb(&rigid);  // a static body
            body.target.reset();
        }
        if (!body.IsDynamic()) continue;
        if (!rigid.isActive()) {
            // A sleeping body that is struck in this step then counts as having been at rest, not
            // as moving at some older speed.
            body.stepVelocity = body.stepAngularVelocity = btVector3(0, 0, 0);
            continue;
        }
        // Force is divided by mass while acceleration is not: a force of 10 on a mass of 2 adds 5.
        btVector3 acceleration = ToBt(body.acceleration) + ToBt(body.force) * rigid.getInvMass();
        if (body.useGravity) acceleration += worldGravity;
        btVector3 velocity = (rigid.getLinearVelocity() + acceleration * dt) * rigid.getLinearFactor();
        btVector3 angularAcceleration =
            ToBt(body.angularAcceleration) + rigid.getInvInertiaTensorWorld() * ToBt(body.torque);
        btVector3 angularVelocity =
            (rigid.getAngularVelocity() + angularAcceleration * dt) * rigid.getAngularFactor();
        // Dividing by 1 + drag * dt only shrinks the velocity, however large the drag. Drag 100
        // with dt 0.02 leaves a third of it, where multiplying by 1 - drag * dt would give -1 and
        // reverse the motion.
        velocity *= 1.0f / (1.0f + body.drag * dt);
        angularVelocity *= 1.0f / (1.0f + body.angularDrag * dt);
        rigid.setLinearVelocity(velocity);
        rigid.setAngularVelocity(angularVelocity);
        body.stepVelocity = velocity;
        body.stepAngularVelocity = angularVelocity;
        body.force = body.acceleration = body.torque = body.angularAcceleration = Vector3(0);
    }
}

void PhysicsScene::Impl::Step(float dt) {
    triggerEvents.clear();
    enterEvents.clear();
    exitEvents.clear();
    Integrate(dt);
    // maxSubSteps 0: exactly one internal step of dt, no interpolation.
    world.stepSimulation(dt, 0, dt);
    aabbsStale = true;
    CollectContacts();
}

btVector3 PhysicsScene::Impl::VelocityAt(const Body& body, const btVector3& point, bool beforeStep) const {
    if (body.isStatic) return {0, 0, 0};
    const btRigidBody& rigid = *body.rigid;
    // Contacts are collected after the solver has changed the velocities of dynamic bodies, so the
    // approach speed survives only in the saved step values.
    bool useStep = beforeStep && body.IsDynamic();
    btVector3 linear = useStep ? body.stepVelocity : rigid.getLinearVelocity();
    btVector3 angular = useStep ? body.stepAngularVelocity : rigid.getAngularVelocity();
    // Spin adds to the speed of an off-centre point: 2 rad/s about z moves a point 1 unit along x
    // at 2 units/s along y.
    return linear + angular.cross(point - rigid.getCenterOfMassPosition());
}

Vector3 PhysicsScene::Impl::RelativeVelocity(const Touch& t, bool beforeStep) const {
    const Body& a = bodies[t.a.index];
    const Body& b = bodies[t.b.index];
    btVector3 point = ToBt(t.point);
    return ToVector(VelocityAt(a, point, beforeStep) - VelocityAt(b, point, beforeStep));
}

void PhysicsScene::Impl::Report(const Touch& t, bool enter) {
    if (t.trigger) {
        // When both bodies are triggers, `a` is reported as the trigger, and the pair still gives
        // one event.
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
        // Enter events carry the velocity before the solver, exit events the one after it.
        event.relativeVelocity = RelativeVelocity(t, enter);
        (enter ? enterEvents : exitEvents).push_back(event);
    }
}

void PhysicsScene::Impl::CollectContacts() {
    scratch.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        int contacts = manifold->getNumContacts();
        // A manifold can exist for bodies whose bounds overlap but which have no contact points.
        if (contacts == 0) continue;
        const Body* body0 = BodyOf(manifold->getBody0());
        const Body* body1 = BodyOf(manifold->getBody1());
        if (!body0 || !body1) continue;
        int deepest = 0;
        for (int j = 1; j < contacts; ++j) {
            // Penetration is negative, so the smallest distance is the deepest: of -0.01, 0.005
            // and -0.03 the last is chosen.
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
        // Bullet may list a pair in either order. One fixed order lets it be matched with the
        // previous step; shapes and normal must turn with the ids.
        if (t.b < t.a) {
            std::swap(t.a, t.b);
            std::swap(t.shapeA, t.shapeB);
            t.normal = -t.normal;
        }
        scratch.push_back(t);
    }
    auto byPair = [](const Touch& x, const Touch& y) { return std::tie(x.a, x.b) < std::tie(y.a, y.b); };
    std::sort(scratch.begin(), scratch.end(), [&](const Touch& x, const Touch& y) {
        // Separation only decides within the same pair, placing the deepest touch first for
        // std::unique to keep.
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
    // Merges two lists sorted by pair. A pair only in `touching` has ended, one only in `scratch`
    // may begin, and one in both is checked for opening or a changed trigger flag.
    while (p < touching.size() || c < scratch.size()) {
        bool takePrevious = c == scratch.size() || (p < touching.size() && byPair(touching[p], scratch[c]));
        bool takeCurrent = p == touching.size() || (c < scratch.size() && byPair(scratch[c], touching[p]));
        if (takePrevious) {
            Report(touching[p++], false);
        } else if (takeCurrent) {
            const Touch& now = scratch[c++];
            // A new pair still 0.01 apart is not remembered, so it is judged as new again next
            // step.
            if (now.separation <= kEnterSeparation) {
                Report(now, true);
                nextTouching.push_back(now);
            }
        } else {
            const Touch& before = touching[p++];
            const Touch& now = scratch[c++];
            // A known pair at 0.01 goes on touching; at 0.02 it exits and is left out of the next
            // list.
            if (now.separation >= kExitSeparation) {
                Report(before, false);
            } else {
                // A changed trigger flag moves the pair to the other kind of event, so the old
                // kind gets its exit and the new kind its enter.
                if (now.trigger != before.trigger) {
                    Report(before, false);
                    Report(now, true);
                }
                nextTouching.push_back(now);
            }
        }
    }
    // Pairs were appended in merge order, so the list is already sorted for the next step.
    touching.swap(nextTouching);
}

void PhysicsScene::Step(float dtSeconds) {
    // A rejected step returns before anything is cleared, leaving the last step's events readable.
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

}  // namespace engine
