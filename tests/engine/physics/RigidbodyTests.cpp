/*
 * Exercises Rigidbody components through real frames and fixed steps, then reads back velocity,
 * pose and query hits. Bodies come from the fixture's Body helper or are assembled from colliders
 * by hand. A test changes fields, adds forces or writes the transform, steps, and compares what
 * the component, its transform and the Physics queries report. Order carries much of the meaning:
 * several checks read a value before any step has run, to show that a change takes effect at once.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsComponentTestContext.h"
#include "tests/support/CaseNames.h"

namespace engine::testing {
namespace {

class RigidbodyTests : public PhysicsComponentTest {};

struct ForceCase {
    ForceMode mode;
    float expectedDeltaV;  // for a push of 10 on a 2 kg body, over one 0.02 s step
};

class RigidbodyForceModeTests : public RigidbodyTests, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(RigidbodyForceModeTests, PushOfTenOnTwoKilogramsChangesVelocityByTheModesRule) {
    // The speed is read after a single fixed step because two of the modes scale with step length;
    // a second step would double their result.
    Rigidbody* body = Body("body", {0, 0, 0}, 2.0f);
    StepFrames(1);
    body->AddForce({10, 0, 0}, GetParam().mode);
    StepOneFixedStep();
    EXPECT_NEAR(body->velocity().x, GetParam().expectedDeltaV, 1e-4f);
}

// Force uses both step time and mass: 10 * 0.02 / 2 = 0.1. Acceleration leaves out the mass (0.2),
// Impulse leaves out the time (5), and VelocityChange leaves out both (10).
INSTANTIATE_TEST_SUITE_P(Modes, RigidbodyForceModeTests,
                         ::testing::Values(ForceCase{ForceMode::Force, 10 * 0.02f / 2},
                                           ForceCase{ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}),
                         tvr::testing::NameFrom([](const ForceCase& row) {
                             switch (row.mode) {
                                 case ForceMode::Force:
                                     return "force";
                                 case ForceMode::Acceleration:
                                     return "acceleration";
                                 case ForceMode::Impulse:
                                     return "impulse";
                                 // VelocityChange has no case of its own, so a row added for
                                 // another mode would take this name too.
                                 default:
                                     return "velocity change";
                             }
                         }));

TEST_F(RigidbodyTests, FieldsSetAfterAddComponentAreUsed) {
    GameObject* object = Box("late", {0, 0, 0});
    auto* body = object->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->mass = 4.0f;  // set after the component woke: read when the body is built
    body->AddForce({8, 0, 0}, ForceMode::Impulse);
    // 8 / 4 = 2, read with no step in between.
    EXPECT_FLOAT_EQ(body->velocity().x, 2.0f);
    body->mass = 8.0f;  // a change on a live body is pushed before the next call
    body->AddForce({8, 0, 0}, ForceMode::Impulse);
    // The second impulse adds 8 / 8 = 1 to the 2 already there; with the old mass it would add 2
    // and give 4.
    EXPECT_FLOAT_EQ(body->velocity().x, 3.0f);
}

TEST_F(RigidbodyTests, ExplosionFallsOffLinearlyWithDistanceToTheBody) {
    // Unit boxes whose near faces are 0, 2.5, 5 and 12 m from the centre (radius 10).
    const float gaps[] = {0.0f, 2.5f, 5.0f, 12.0f};
    std::vector<Rigidbody*> bodies;
    // The half metre is the box's half width, which turns a gap into a centre position. The z
    // offsets 0, 3, 6 and 9 keep the boxes from touching each other.
    for (float gap : gaps) bodies.push_back(Body("b", {gap + 0.5f, 0, float(bodies.size()) * 3}, 1.0f));
    StepFrames(1);
    for (Rigidbody* body : bodies) {
        // The centre is moved to each body's own z, so the distance is the gap alone and the push
        // is along x.
        body->AddExplosionForce(100.0f, {0, 0, body->transform().position().z}, 10.0f, 0.0f,
                                ForceMode::Impulse);
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        // On 1 kg the impulse equals the speed: 100, 75, 50, and for the 12 m gap the negative
        // result is clamped to 0.
        float expected = std::max(0.0f, 100.0f * (1 - gaps[i] / 10.0f));
        EXPECT_NEAR(glm::length(bodies[i]->velocity()), expected, 1e-3f) << "gap " << gaps[i];
        if (expected > 0) {
            EXPECT_GT(bodies[i]->velocity().x, 0) << "pushed away from the centre";
        }
    }
}

TEST_F(RigidbodyTests, DynamicBodyFallsAndWritesItsTransform) {
    Rigidbody* body = Body("faller", {0, 10, 0}, 1.0f, false, true);
    StepSeconds(0.5);
    // The bound is about 9.02. Free fall for the full 0.5 s would be about 1.23 m, so it leaves
    // some slack for how steps line up with frames.
    EXPECT_LT(body->transform().position().y, 10.0f - 0.5f * 9.81f * 0.2f);
    EXPECT_EQ(body->position(), body->transform().position());
}

TEST_F(RigidbodyTests, DirectTransformWriteTeleportsADynamicBody) {
    Rigidbody* body = Body("runner", {0, 0, 0});
    body->SetVelocity({1, 0, 0});
    StepFrames(6);
    body->transform().SetPosition({50, 0, 0});
    StepOneFixedStep();
    // 50 + 1 m/s * 0.02 s = 50.02.
    EXPECT_NEAR(body->transform().position().x, 50.02f, 1e-3f) << "moved on from the written pose";
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f) << "a teleport keeps the velocity";
    RaycastHit hit;
    // Queries must find the shape at its new place too, not just the transform.
    ASSERT_TRUE(Physics::Raycast({50, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody(), body);
}

TEST_F(RigidbodyTests, KinematicSwitchAtRunTime) {
    Rigidbody* body = Body("robot", {0, 5, 0}, 1.0f, true, true);
    StepSeconds(0.5);
    EXPECT_EQ(body->transform().position().y, 5.0f) << "kinematic: gravity does not act";
    body->transform().SetPosition({1, 5, 0});  // walked there while kinematic

    body->isKinematic = false;
    // No step has run since the switch, so this push must not be lost to the body's kinematic
    // state.
    body->AddForce({0, 0, 3}, ForceMode::VelocityChange);  // in the same frame as the switch
    StepSeconds(0.5);
    // Half a second of fall from 5 ends near 3.8, and 3 m/s along z covers about 1.5 m.
    EXPECT_LT(body->transform().position().y, 4.0f);
    EXPECT_NEAR(body->transform().position().x, 1.0f, 1e-4f) << "turned dynamic where the transform was";
    EXPECT_GT(body->transform().position().z, 1.0f);

    body->isKinematic = true;
    // Velocity reads zero straight after the switch, before any step.
    EXPECT_EQ(body->velocity(), Vector3(0));
    float y = body->transform().position().y;
    StepSeconds(0.5);
    EXPECT_EQ(body->transform().position().y, y);
}

TEST_F(RigidbodyTests, ConstraintsFreezeAxes) {
    Rigidbody* body = Body("rail", {0, 0, 0});
    body->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    // The push has equal x and y parts; about 0.2 m of x motion should come through and no y at
    // all, hence the exact comparison below.
    body->AddForce({1, 1, 0}, ForceMode::VelocityChange);
    body->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    StepSeconds(0.2);
    EXPECT_GT(body->transform().position().x, 0.1f);
    EXPECT_EQ(body->transform().position().y, 0.0f);
    EXPECT_EQ(body->angularVelocity(), Vector3(0));
}

TEST_F(RigidbodyTests, SeveralCollidersMakeOneCompoundBody) {
    GameObject* object = GameObject::Create("dumbbell");
    auto* left = object->AddComponent<SphereCollider>();
    left->center = {-1, 0, 0};
    auto* right = object->AddComponent<SphereCollider>();
    right->center = {1, 0, 0};
    auto* body = object->AddComponent<Rigidbody>();
    body->useGravity = false;
    EXPECT_EQ(left->attachedRigidbody(), body);

    // The spheres reach from 0.5 to 1.5 m on either side, so a 1.2 m query touches both. The
    // vectors are compared in order, left before right.
    std::vector<Collider*> both = Physics::OverlapSphere({0, 0, 0}, 1.2f);
    EXPECT_EQ(both, (std::vector<Collider*>{left, right})) << "one entry per collider";
    // This query spans x from 1.2 to 1.6, which only the right sphere enters.
    EXPECT_EQ(Physics::OverlapSphere({1.4f, 0, 0}, 0.2f), std::vector<Collider*>{right});
    EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 1u);

    body->SetVelocity({0, 2, 0});
    StepSeconds(0.5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-1, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), left) << "both shapes moved with the body";
    EXPECT_NEAR(hit.point.y, object->transform().position().y + 0.5f, 1e-3f);
}

TEST_F(RigidbodyTests, RemovingTheRigidbodyLeavesAStaticCollider) {
    Rigidbody* body = Body("crate", {0, 5, 0}, 1.0f, false, true);
    // Taken before the component is destroyed, since the body pointer cannot be used afterwards.
    GameObject& object = body->gameObject();
    DestroyImmediate(body);
    StepSeconds(0.5);
    // With gravity on, a body still simulated would have fallen by now.
    EXPECT_EQ(object.transform().position().y, 5.0f);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

}  // namespace
}  // namespace engine::testing
