/*
 * Drives trigger and collision hooks through real frames and checks who hears them, how often and
 * with what data. The tests write a transform or a velocity, step frames so that fixed steps run,
 * then compare the names that ContactRecorder gathered on both sides. A recorder has to be
 * attached before the step that brings the objects together, because it keeps just what is
 * delivered to it. Comparing whole name lists catches repeated events as well as absent ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "tests/engine/physics/PhysicsComponentTestContext.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

// A kinematic mover at x = -3 and a static trigger zone at the origin; moving the mover's
// transform to x = 0 puts it inside, to x = 3 outside again.
class TriggerTests : public PhysicsComponentTest {
protected:
    // The zone spans -1 to 1 on each axis and the mover is a unit box, so at x = -3 it ends at
    // -2.5, leaving a gap of 1.5. The frames run here with the two apart, so an enter seen later
    // comes from what the test itself does.
    TriggerTests() {
        zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
        mover = &Body("mover", {-3, 0, 0}, 1.0f, true)->gameObject();
        zoneLog = Recorder(zone);
        moverLog = Recorder(mover);
        StepFrames(3);
    }

    GameObject* zone = nullptr;
    GameObject* mover = nullptr;
    ContactRecorder* zoneLog = nullptr;
    ContactRecorder* moverLog = nullptr;
};

// Twelve frames are 0.2 s, or ten fixed steps, so the mover stays inside for many steps. The
// one-element lists prove that staying does not repeat the enter.
TEST_F(TriggerTests, KinematicBodyMovedByTransformEntersOnceAndExitsOnce) {
    EXPECT_TRUE(zoneLog->enters.empty());
    mover->transform().SetPosition({0, 0, 0});
    StepFrames(12);
    EXPECT_EQ(zoneLog->enters, Strings{"mover"});
    EXPECT_EQ(moverLog->enters, Strings{"zone"});
    EXPECT_TRUE(zoneLog->exits.empty());

    mover->transform().SetPosition({3, 0, 0});
    StepFrames(12);
    EXPECT_EQ(zoneLog->exits, Strings{"mover"});
    EXPECT_EQ(moverLog->exits, Strings{"zone"});
    EXPECT_EQ(zoneLog->enters.size(), 1u);
}

// Two recorders sit on the same zone object; one overlap has to reach both, not just the first.
TEST_F(TriggerTests, EveryComponentOfBothObjectsHearsTheEnter) {
    ContactRecorder* second = Recorder(zone);
    mover->transform().SetPosition({0, 0, 0});
    StepFrames(6);
    EXPECT_EQ(zoneLog->enters, Strings{"mover"});
    EXPECT_EQ(second->enters, Strings{"mover"});
}

// The victim starts apart from the zone and is destroyed from within the zone's own enter hook,
// once at the end of the frame and once on the spot. The fixture's mover stays outside during both
// passes.
TEST_F(TriggerTests, DestroyingTheOtherObjectInsideTheCallbackIsSafe) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        GameObject* victim = &Body("victim", {-3, 0, 0}, 1.0f, true)->gameObject();
        int victimHeard = 0;
        Recorder(victim)->onEnter = [&](Collider&) { ++victimHeard; };
        // The zone's log outlives the pass, so the first victim's entry has to go before the
        // second pass compares the list.
        zoneLog->enters.clear();
        zoneLog->onEnter = [&](Collider& other) {
            if (other.gameObject().name != "victim") return;
            if (immediate) {
                DestroyImmediate(&other.gameObject());
            } else {
                Destroy(&other.gameObject());
            }
        };
        // Turns false once the object is gone, which lets the test check for destruction without
        // touching the raw pointer.
        Ref<GameObject> victimRef(victim);
        victim->transform().SetPosition({0, 0, 0});
        StepFrames(12);
        EXPECT_FALSE(victimRef);
        EXPECT_EQ(zoneLog->enters, Strings{"victim"});
        EXPECT_TRUE(zoneLog->exits.empty()) << "a destroyed body leaves no exit";
        // Deferred destruction keeps the victim live to the end of the frame, so it hears
        // its own side; an immediate one ends the delivery.
        EXPECT_EQ(victimHeard, immediate ? 0 : 1);
        // The lambda holds references to locals of this pass, so it is removed before they go out
        // of scope; the mover enters the same zone after the loop.
        zoneLog->onEnter = nullptr;
    }
    // The world keeps stepping normally afterwards.
    mover->transform().SetPosition({0, 0, 0});
    StepFrames(6);
    // The list still starts with "victim" from the last pass, hence the look at the last entry
    // alone.
    EXPECT_EQ(zoneLog->enters.back(), "mover");
}

// The Rigidbody stays enabled and just the collider is switched off. The move happens meanwhile,
// so the enter after enabling shows that the collider comes back at the origin and not at x = -3.
TEST_F(TriggerTests, DisabledColliderGetsNoCallbacksAndReenablingRebuildsAtTheTransform) {
    auto* moverBox = mover->GetComponent<BoxCollider>();
    moverBox->SetEnabled(false);
    mover->transform().SetPosition({0, 0, 0});
    StepFrames(12);
    EXPECT_TRUE(zoneLog->enters.empty());
    EXPECT_TRUE(moverLog->enters.empty());

    moverBox->SetEnabled(true);
    StepFrames(6);
    EXPECT_EQ(zoneLog->enters, Strings{"mover"});
    EXPECT_EQ(moverLog->enters, Strings{"zone"});
}

TEST_F(TriggerTests, DeactivatedObjectHearsNothingAndRemovesItsBody) {
    mover->SetActive(false);
    mover->transform().SetPosition({0, 0, 0});
    StepFrames(12);
    EXPECT_TRUE(zoneLog->enters.empty());
    EXPECT_TRUE(moverLog->enters.empty());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.transform(), &zone->transform()) << "the inactive mover has no body";
    // The mover already stands at the origin, so becoming active is enough to cause the enter; no
    // further move is made.
    mover->SetActive(true);
    StepFrames(6);
    EXPECT_EQ(zoneLog->enters, Strings{"mover"});
}

// Thirty frames would normally hold 25 fixed steps, plenty to report the overlap and to let the
// body fall. At scale zero neither happens, which is why the position can be compared exactly. The
// overlap is reported once time runs again.
TEST_F(TriggerTests, NoFixedStepAtTimeScaleZero) {
    SetTimeScale(0);
    mover->transform().SetPosition({0, 0, 0});
    Rigidbody* falling = Body("falling", {10, 10, 0}, 1.0f, false, true);
    StepFrames(30);
    EXPECT_TRUE(zoneLog->enters.empty());
    EXPECT_EQ(falling->transform().position(), Vector3(10, 10, 0));

    SetTimeScale(1);
    StepFrames(6);
    EXPECT_EQ(zoneLog->enters, Strings{"mover"});
    EXPECT_LT(falling->transform().position().y, 10.0f);
}

TEST_F(TriggerTests, TriggerAndChildCollidersOfABodyMoveWithItAndIgnoreIt) {
    Rigidbody* body = Body("robot", {0, 10, 0});
    auto* sensor = body->gameObject().AddComponent<SphereCollider>();
    sensor->isTrigger = true;
    sensor->radius = 1.5f;
    // The arm spans x = 0.3 to 1.3 and the robot's box ends at 0.5, so they overlap by 0.2, and
    // the sensor overlaps both. Without the rule that parts of one body ignore each other, this
    // would push the body or raise events.
    GameObject* arm = Box("arm", {0.8f, 10, 0});
    arm->transform().SetParent(&body->transform());
    ContactRecorder* robotLog = Recorder(&body->gameObject());
    EXPECT_EQ(sensor->attachedRigidbody(), body);
    EXPECT_EQ(arm->GetComponent<Collider>()->attachedRigidbody(), body);
    StepFrames(12);
    EXPECT_TRUE(robotLog->enters.empty()) << "no events between parts of one body";
    EXPECT_EQ(body->velocity(), Vector3(0)) << "not pushed by its own child collider";

    // One event per collider: the robot's box, its sensor and the arm each enter the zone,
    // and the arm's enter is also heard on the robot, the arm's attached body.
    body->SetVelocity({0, -50, 0});
    // Fifteen frames are 0.25 s, about 12.5 units at this speed, which takes the robot from y = 10
    // to below the zone. One fixed step moves it 1 unit, less than the zone's height of 2, so the
    // parts cannot skip over it between steps.
    StepFrames(15);
    EXPECT_EQ(robotLog->enters, (Strings{"zone", "zone", "zone"}));
    Strings zoneHeard = zoneLog->enters;
    // The order in which the three colliders arrive is not part of the check, so the names are
    // sorted first.
    std::sort(zoneHeard.begin(), zoneHeard.end());
    EXPECT_EQ(zoneHeard, (Strings{"arm", "robot", "robot"}));
}

// Uses the plain fixture, so no zone or mover stands at the origin where the floor and ball go.
class CollisionTests : public PhysicsComponentTest {};

TEST_F(CollisionTests, BothSidesHearTheEnterWithTheOtherSideAndImpactVelocity) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    // The floor's top is at y = 0 and this unit box starts with its underside at 0.1. At 5 units a
    // second it covers 0.1 per fixed step, so it lands almost at once.
    Rigidbody* ball = Body("ball", {0, 0.6f, 0});
    ball->SetVelocity({0, -5, 0});
    ContactRecorder* floorLog = Recorder(floor);
    ContactRecorder* ballLog = Recorder(&ball->gameObject());
    StepFrames(12);

    // These have to stop the test on failure, since front() on an empty list below would be
    // undefined.
    ASSERT_EQ(floorLog->collisions, Strings{"ball"});
    ASSERT_EQ(ballLog->collisions, Strings{"floor"});
    const Collision& onBall = ballLog->lastCollisions.front();
    EXPECT_EQ(onBall.collider.get(), floor->GetComponent<Collider>());
    EXPECT_FALSE(onBall.rigidbody) << "the floor is static";
    EXPECT_EQ(onBall.transform(), &floor->transform());
    // The floor comes at the falling ball from below; the normal points from floor to ball.
    EXPECT_NEAR(onBall.relativeVelocity.y, 5.0f, 0.5f);
    ASSERT_EQ(onBall.contacts.size(), 1u);
    EXPECT_GT(onBall.contacts.front().normal.y, 0.9f);

    // The same impact seen from the floor: relative velocity is the other side's minus the
    // receiver's, here -5 - 0 = -5 against 0 - (-5) = 5 on the ball, and the normal flips with it.
    const Collision& onFloor = floorLog->lastCollisions.front();
    EXPECT_EQ(onFloor.rigidbody.get(), ball);
    EXPECT_NEAR(onFloor.relativeVelocity.y, -5.0f, 0.5f);
    EXPECT_LT(onFloor.contacts.front().normal.y, -0.9f);
}

}  // namespace
}  // namespace engine::testing
