/*
 * Drives a physics scene through fixed steps and checks which trigger and collision events come
 * out, in what number and order, and where the bodies end up. The fixture copies the scene's
 * per-step events into lists that grow over the whole test, so a test can act, step many times,
 * and then assert on the full history. The parameterized suites run one scenario over several
 * shapes, floors or ways of moving a body. Event counts are asserted with ASSERT before a list is
 * indexed, because an EXPECT would let the test go on and read past the end. Bodies are created in
 * a deliberate order, since collision events name the smaller id first.
 */
#include "engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

// Collects every event the scene reports, step by step.
class PhysicsContactTests : public PhysicsTest {
protected:
    // These lists only grow while a test runs, unless the test clears them. gtest builds a new
    // fixture for each test, so they start empty.
    std::vector<TriggerEvent> triggers;
    std::vector<CollisionEvent> enters;
    std::vector<CollisionEvent> exits;

    // Events have to be copied after each single step: the scene's own lists describe the latest
    // step only, so stepping the scene directly would lose whatever that step reported.
    void Step() {
        scene.Step(kStep);
        triggers.insert(triggers.end(), scene.TriggerEvents().begin(), scene.TriggerEvents().end());
        enters.insert(enters.end(), scene.CollisionEnterEvents().begin(), scene.CollisionEnterEvents().end());
        exits.insert(exits.end(), scene.CollisionExitEvents().begin(), scene.CollisionExitEvents().end());
    }
    // Goes through Step() rather than the scene, so events from the steps in between are kept too.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // Counts over everything collected so far, not over the last step.
    size_t CountTriggers(TriggerEventType type) const {
        size_t n = 0;
        for (const TriggerEvent& e : triggers) n += e.type == type ? 1 : 0;
        return n;
    }
};

// The two flags give four combinations: the body is moved by target or by teleport, and either the
// moving or the resting body is the trigger. The expected events are the same for all four.
struct SweepCase {
    const char* name;
    bool useTarget;        // SetKinematicTarget, else SetPose
    bool movingIsTrigger;  // the kinematic sphere is the trigger, the static box is solid
};

class TriggerSweepTests : public PhysicsContactTests, public ::testing::WithParamInterface<SweepCase> {};

// The lambda turns the case name into the test name, so names must be unique within the suite and
// contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Kinematic, TriggerSweepTests,
                         ::testing::Values(SweepCase{"TargetIntoTrigger", true, false},
                                           SweepCase{"PoseIntoTrigger", false, false},
                                           SweepCase{"TriggerTargetOverSolid", true, true},
                                           SweepCase{"TriggerPoseOverSolid", false, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A kinematic sphere (radius 0.25) sweeps along X in 0.25 m steps through a static 2 m box.
TEST_P(TriggerSweepTests, ReportsOneEnterAndOneExit) {
    // Box takes half extents, so {1, 1, 1} is the 2 m box with faces at x = -1 and x = 1.
    BodyDesc boxDesc = Static(ShapeDesc::Box({1, 1, 1}), {0, 0, 0});
    boxDesc.isTrigger = !GetParam().movingIsTrigger;
    BodyId box = Create(boxDesc);
    // Starting at -3.1 keeps the sphere from ever stopping exactly at the touching distance of
    // 1.25: it goes from -1.35 (step 7) to -1.1 (step 8), and from 1.15 (step 17) to 1.4 (step
    // 18). The expected steps therefore don't hang on rounding.
    BodyDesc sphereDesc = Kinematic(ShapeDesc::Sphere(0.25f), {-3.1f, 0, 0});
    sphereDesc.isTrigger = GetParam().movingIsTrigger;
    BodyId sphere = Create(sphereDesc);

    int enterStep = -1;
    int exitStep = -1;
    for (int i = 1; i <= 24; ++i) {
        BodyPose pose{{-3.1f + 0.25f * float(i), 0, 0}};
        if (GetParam().useTarget) {
            scene.SetKinematicTarget(sphere, pose);
        } else {
            scene.SetPose(sphere, pose);
        }
        // Comparing sizes around the step tells in which step an event came, which the events are
        // not asked for. The first growth is taken as the enter, a later one as the exit. If both
        // came in the same step, exitStep would stay at -1 and the check below would fail.
        size_t before = triggers.size();
        Step();
        if (triggers.size() > before && enterStep < 0)
            enterStep = i;
        else if (triggers.size() > before)
            exitStep = i;
    }
    Steps(5);  // at rest outside: nothing more

    ASSERT_EQ(triggers.size(), 2u);
    // The event's trigger field must name the body flagged as trigger, whichever of the two is
    // moving.
    BodyId trigger = GetParam().movingIsTrigger ? sphere : box;
    BodyId other = GetParam().movingIsTrigger ? box : sphere;
    EXPECT_EQ(triggers[0].type, TriggerEventType::Enter);
    EXPECT_EQ(triggers[0].trigger, trigger);
    EXPECT_EQ(triggers[0].other, other);
    EXPECT_EQ(triggers[1].type, TriggerEventType::Exit);
    EXPECT_EQ(triggers[1].trigger, trigger);
    // The sphere overlaps the box while |x| < 1.25: from x = -1.1 (step 8) to 1.15 (step 17).
    EXPECT_EQ(enterStep, 8);
    // Step 18 is the first one outside: -3.1 + 18 * 0.25 = 1.4, beyond 1.25. The exit is due in
    // that very step, with no delay.
    EXPECT_EQ(exitStep, 18);
    // A pair with a trigger in it must not show up as a collision as well.
    EXPECT_TRUE(enters.empty());
    EXPECT_TRUE(exits.empty());
}

// A crowd of kinematic bodies, moved a little at every step as walking agents are, each
// meets a trigger once on the way in and once on the way out.
TEST_F(PhysicsContactTests, EveryBodyOfAMovingCrowdEntersAndLeavesATriggerOnce) {
    BodyDesc zoneDesc = Static(ShapeDesc::Box({1, 1, 1}), {0, 0, 0});
    zoneDesc.isTrigger = true;
    BodyId zone = Create(zoneDesc);
    std::vector<BodyId> crowd;
    for (int i = 0; i < 20; ++i) {
        // z runs from -0.9 to 0.81, inside the zone's half extent of 1, so every body crosses the
        // zone along X and none slips past its side.
        const float z = -0.9f + 0.09f * static_cast<float>(i);
        crowd.push_back(
            Create(Kinematic(ShapeDesc::Sphere(0.2f), {-3.0f - 0.3f * static_cast<float>(i % 4), 0, z})));
    }
    // 200 steps suffice for the worst case: body 3 starts at -3.9 and moves 0.04 m per step, so it
    // ends near x = 4.1. The zone is left behind at 1 + 0.2 = 1.2.
    for (int step = 1; step <= 200; ++step) {
        for (size_t i = 0; i < crowd.size(); ++i) {
            const float speed = 0.04f + 0.01f * static_cast<float>(i % 3);  // metres per step
            // Reads the pose reached by the previous step, as a target takes effect only in the
            // next one. Each step thus adds one increment to the last.
            BodyPose pose = scene.GetPose(crowd[i]);
            pose.position.x += speed;
            scene.SetKinematicTarget(crowd[i], pose);
        }
        Step();
    }
    for (BodyId body : crowd) {
        ASSERT_GT(scene.GetPose(body).position.x, 1.5f) << "through the zone";
        int entered = 0, left = 0;
        for (const TriggerEvent& e : triggers) {
            // Events of the whole crowd share one list, so each body picks out its own. A
            // flickering overlap would show as a count above 1.
            if (e.other != body) continue;
            EXPECT_EQ(e.trigger, zone);
            (e.type == TriggerEventType::Enter ? entered : left) += 1;
        }
        EXPECT_EQ(entered, 1);
        EXPECT_EQ(left, 1);
    }
}

TEST_F(PhysicsContactTests, KinematicTargetMovesWithTheVelocityOfTheMove) {
    BodyId body = Create(Kinematic(ShapeDesc::Sphere(0.5f), {0, 5, 0}));
    scene.SetKinematicTarget(body, {{0.1f, 5, 0}});
    EXPECT_TRUE(Near(scene.GetPose(body).position, {0, 5, 0}));  // not before the step
    Step();
    EXPECT_TRUE(Near(scene.GetPose(body).position, {0.1f, 5, 0}));
    // The velocity is derived from the move: 0.1 m in a 0.02 s step is 5 m/s.
    EXPECT_TRUE(Near(scene.Velocity(body), {5, 0, 0}, 1e-3f));
    Step();  // no new target: it stays
    EXPECT_TRUE(Near(scene.GetPose(body).position, {0.1f, 5, 0}));
    // A target serves one step. Had the velocity of the move outlived it, bodies touching this one
    // would be pushed by something that stands still.
    EXPECT_TRUE(Near(scene.Velocity(body), {0, 0, 0}, 1e-3f));
}

// Runs the drop on a box and on a triangle mesh, which have to give the same events and the same
// resting height.
struct FloorCase {
    const char* name;
    bool mesh;
};

class DropTests : public PhysicsContactTests, public ::testing::WithParamInterface<FloorCase> {
protected:
    BodyId MakeFloor() {
        if (!GetParam().mesh) return Floor();
        // Two triangles spanning 20 x 20 m at y = 0.
        std::vector<Vector3> vertices{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
        // The index order decides which way the triangles face. For 0, 2, 1 the cross product of
        // the edges (20, 0, 20) and (20, 0, 0) is (0, 400, 0), so the normal points up at the
        // ball; 0, 3, 2 gives the same.
        return Create(Static(ShapeDesc::Mesh(vertices, {0, 2, 1, 0, 3, 2}), {0, 0, 0}));
    }
};

INSTANTIATE_TEST_SUITE_P(Floors, DropTests,
                         ::testing::Values(FloorCase{"Box", false}, FloorCase{"Mesh", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_P(DropTests, DroppedSphereLandsOnceAndRests) {
    // The floor has to be created before the ball, because the checks on landing.a and landing.b
    // rely on its smaller id.
    BodyId floor = MakeFloor();
    BodyId ball = Create(Dynamic(ShapeDesc::Sphere(0.5f), {0, 3, 0}));

    // StepUntil does the stepping here, so the predicate gathers the events as Step() would.
    // Without that the landing, which happens well before the ball sleeps, would be lost.
    ASSERT_TRUE(StepUntil(500, [&] {
        triggers.insert(triggers.end(), scene.TriggerEvents().begin(), scene.TriggerEvents().end());
        enters.insert(enters.end(), scene.CollisionEnterEvents().begin(), scene.CollisionEnterEvents().end());
        exits.insert(exits.end(), scene.CollisionExitEvents().begin(), scene.CollisionExitEvents().end());
        return scene.IsSleeping(ball);
    }));
    // Steps on after the ball has fallen asleep, to show that sleeping neither ends the contact
    // nor reports it again.
    Steps(20);

    EXPECT_NEAR(scene.GetPose(ball).position.y, 0.5f, 0.02f);
    EXPECT_TRUE(Near(scene.Velocity(ball), {0, 0, 0}, 1e-3f));
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(triggers.empty());
    const CollisionEvent& landing = enters[0];
    EXPECT_EQ(landing.a, floor);  // created first: the smaller id
    EXPECT_EQ(landing.b, ball);
    // Seen one step after impact: up to v * dt = 0.14 m deep, the point halfway down.
    EXPECT_TRUE(Near(landing.point, {0, -0.05f, 0}, 0.05f));
    EXPECT_TRUE(Near(landing.normal, {0, -1, 0}, 1e-3f));  // from the ball towards the floor
    // Floor minus ball at impact after a 2.5 m fall: about +sqrt(2 g h) = 7 m/s upwards.
    EXPECT_NEAR(landing.relativeVelocity.y, 7.0f, 0.3f);

    // Lifting it off ends the contact once.
    scene.SetPose(ball, {{0, 3, 0}});
    // Three steps are 0.06 s, far less than the fall of about 0.7 s from this height, so the ball
    // is still in the air and can't add a second landing.
    Steps(3);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].a, floor);
    EXPECT_EQ(exits[0].b, ball);
}

// The shapes touch the floor in different ways: a face, a point and a line. Each must keep its
// contact alive while it moves.
struct MovingContactCase {
    const char* name;
    ShapeDesc shape;
};

class MovingContactTests : public PhysicsContactTests,
                           public ::testing::WithParamInterface<MovingContactCase> {};

INSTANTIATE_TEST_SUITE_P(Shapes, MovingContactTests,
                         ::testing::Values(MovingContactCase{"SlidingBox",
                                                             ShapeDesc::Box({0.5f, 0.5f, 0.5f})},
                                           MovingContactCase{"RollingSphere", ShapeDesc::Sphere(0.5f)},
                                           MovingContactCase{"LyingCapsule", ShapeDesc::Capsule(0.4f, 1.0f)}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The solver keeps a moving contact hovering around zero separation; that must not read
// as the pair leaving and touching again.
TEST_P(MovingContactTests, StaysOneContactWhileMovingAlongTheFloor) {
    BodyId floor = Floor();
    // The centre starts 0.5 above the floor, the half extent of the box and the radius of the
    // sphere, so both begin in touch instead of dropping and bouncing.
    BodyDesc desc = Dynamic(GetParam().shape, {-8, 0.5f, 0});
    if (GetParam().shape.type == ShapeType::Capsule) {
        desc.rotation = AngleAxis(90, vec3::forward);  // lying on its side, rolling along X
        // A capsule on its side rests one radius above the floor. At 0.5 it would begin with a 0.1
        // m drop.
        desc.position.y = 0.4f;
    }
    BodyId body = Create(desc);
    scene.SetVelocity(body, {3, 0, 0});
    // 200 steps are 4 s. At 3 m/s the body covers 12 m at most, from x = -8 to no further than x =
    // 4.
    Steps(200);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].a, floor);
    EXPECT_EQ(enters[0].b, body);
    EXPECT_TRUE(exits.empty());
}

struct CapsuleRestCase {
    const char* name;
    Quaternion rotation;     // of the capsule (radius 0.4, 1.8 tip to tip)
    float startHeight;       // of its centre; below 0.4 it starts sunk into the floor
    float floorTurnDegrees;  // the floor box turned about y
    // A lying capsule rests at its radius, 0.4, and an upright one at half its length, 1.8 / 2 =
    // 0.9.
    float restHeight;        // of its centre once at rest
};

class CapsuleOnBoxTests : public PhysicsContactTests,
                          public ::testing::WithParamInterface<CapsuleRestCase> {};

INSTANTIATE_TEST_SUITE_P(
    Poses, CapsuleOnBoxTests,
    ::testing::Values(CapsuleRestCase{"Lying", AngleAxis(90, vec3::right), 1.5f, 0, 0.4f},
                      CapsuleRestCase{"LyingOnATurnedBox", AngleAxis(90, vec3::right), 1.5f, 30, 0.4f},
                      CapsuleRestCase{"Upright", Quaternion(1, 0, 0, 0), 1.5f, 0, 0.9f},
                      CapsuleRestCase{"StartedSunkIntoTheBox", AngleAxis(90, vec3::right), 0.1f, 0, 0.4f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A capsule dropped on (or started inside) a box comes to rest on its top face, keeps its
// pose and sleeps, with one contact.
TEST_P(CapsuleOnBoxTests, ComesToRestOnTheTopFaceAndSleeps) {
    // With a half height of 0.5 and its centre at -0.5, the box has its top face at y = 0, so
    // resting heights can be read straight from the pose.
    BodyDesc floorDesc = Static(ShapeDesc::Box({10, 0.5f, 10}), {0, -0.5f, 0});
    floorDesc.rotation = AngleAxis(GetParam().floorTurnDegrees, vec3::up);
    BodyId floor = Create(floorDesc);
    BodyDesc desc = Dynamic(ShapeDesc::Capsule(0.4f, 1.8f), {1, GetParam().startHeight, 2});
    desc.rotation = GetParam().rotation;
    BodyId capsule = Create(desc);
    bool asleep = false;
    // Allows up to 10 s of simulated time and stops at the first sleeping step, so a capsule that
    // keeps jittering fails the check below rather than looping on.
    for (int i = 0; i < 500 && !asleep; ++i) {
        Step();
        asleep = scene.IsSleeping(capsule);
    }
    EXPECT_TRUE(asleep) << "never fell asleep";
    const BodyPose pose = scene.GetPose(capsule);
    EXPECT_NEAR(pose.position.y, GetParam().restHeight, 0.02f);
    // The expected y is the measured one, so this compares x and z only; the height was checked
    // above.
    EXPECT_TRUE(Near(pose.position, {1, pose.position.y, 2}, 0.05f)) << "drifted along the floor";
    // A quaternion and its negative stand for the same rotation, hence the absolute value. A dot
    // product of 0.999 allows a tilt of about 5 degrees.
    EXPECT_GT(std::abs(glm::dot(pose.rotation, GetParam().rotation)), 0.999f) << "tipped over";
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].a, floor);
    EXPECT_TRUE(exits.empty());
}

TEST_F(PhysicsContactTests, LayerMatrixBlocksCollisionsAndTriggers) {
    constexpr int kGhosts = 8;
    constexpr int kGround = 9;
    scene.SetLayerCollision(kGhosts, kGround, false);
    // Asks with the layers swapped, since the setting has to hold for both orders.
    EXPECT_FALSE(scene.LayersCollide(kGround, kGhosts));
    Floor(kGround);
    BodyDesc ghostDesc = Dynamic(ShapeDesc::Sphere(0.5f), {0, 1, 0});
    ghostDesc.layer = kGhosts;
    BodyId ghost = Create(ghostDesc);
    BodyId ball = Create(Dynamic(ShapeDesc::Sphere(0.5f), {3, 1, 0}));  // layer 0: the control
    // The zone lies below the floor, from y = -4 to y = -2, in the ghost's path. It shares the
    // ground layer, so the one disabled pair must silence triggers as well as collisions.
    BodyDesc zoneDesc = Static(ShapeDesc::Box({1, 1, 1}), {0, -3, 0});
    zoneDesc.isTrigger = true;
    zoneDesc.layer = kGround;
    Create(zoneDesc);

    Steps(60);

    // In 60 steps, or 1.2 s, a free fall covers about 7 m: from y = 1 to about -6, past the bottom
    // of the zone.
    EXPECT_LT(scene.GetPose(ghost).position.y, -5.0f);  // fell through floor and zone
    EXPECT_NEAR(scene.GetPose(ball).position.y, 0.5f, 0.02f);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].b, ball);
    EXPECT_TRUE(triggers.empty());
}

// Changing the layer matrix has to reach pairs already in contact, not just those that meet later.
TEST_F(PhysicsContactTests, TurningALayerPairOffEndsItsContacts) {
    BodyId floor = Floor(9);
    // The centre at 0.5 puts the ball on the floor from the start, so the contact exists before
    // the pair is turned off.
    BodyDesc desc = Dynamic(ShapeDesc::Sphere(0.5f), {0, 0.5f, 0});
    desc.layer = 8;
    BodyId ball = Create(desc);
    Steps(5);
    ASSERT_EQ(enters.size(), 1u);

    scene.SetLayerCollision(8, 9, false);
    Steps(1);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].a, floor);
    Steps(20);
    // With the contact gone the ball falls about 0.8 m in these steps, from 0.5 to below zero. A
    // contact that had only been reported as ended would still hold it at 0.5.
    EXPECT_LT(scene.GetPose(ball).position.y, 0.0f);
}

// Starts each test with a visitor already inside the zone and its Enter consumed, so a test sees
// only what its own action causes.
class TriggerLifetimeTests : public PhysicsContactTests {
protected:
    BodyId zone;
    BodyId visitor;
    void SetUp() override {
        BodyDesc zoneDesc = Static(ShapeDesc::Box({2, 2, 2}), {0, 0, 0});
        zoneDesc.isTrigger = true;
        zone = Create(zoneDesc);
        visitor = Create(Kinematic(ShapeDesc::Sphere(0.5f), {0, 0, 0}));
        Step();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without an
        // established overlap.
        ASSERT_EQ(CountTriggers(TriggerEventType::Enter), 1u);
        triggers.clear();
    }
};

TEST_F(TriggerLifetimeTests, StayingInsideReportsNothing) {
    // One second of unbroken overlap between two bodies at rest must give neither a repeated Enter
    // nor an Exit.
    Steps(50);
    EXPECT_TRUE(triggers.empty());
}

TEST_F(TriggerLifetimeTests, DestroyedBodyReportsNoExit) {
    // Destroying ends the overlap silently, unlike disabling. Code that pairs each Enter with an
    // Exit has to allow for visitors that vanish.
    scene.DestroyBody(visitor);
    Steps(5);
    EXPECT_TRUE(triggers.empty());
}

// Disabling counts as leaving and enabling as arriving, though the visitor's pose never changes.
TEST_F(TriggerLifetimeTests, DisabledBodyExitsAndReentersWhenEnabled) {
    scene.SetEnabled(visitor, false);
    Steps(3);
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0].type, TriggerEventType::Exit);
    EXPECT_EQ(triggers[0].other, visitor);
    scene.SetEnabled(visitor, true);
    Steps(3);
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_EQ(triggers[1].type, TriggerEventType::Enter);
}

TEST_F(TriggerLifetimeTests, DestroyingTheTriggerReportsNothingToTheVisitor) {
    // The same rule from the other side: the visitor is still there, yet gets no Exit from a zone
    // that is gone.
    scene.DestroyBody(zone);
    Steps(5);
    EXPECT_TRUE(triggers.empty());
}

TEST_F(PhysicsContactTests, DynamicBodyFallingThroughATriggerIsNotStopped) {
    BodyDesc zoneDesc = Static(ShapeDesc::Box({2, 0.5f, 2}), {0, 0, 0});
    zoneDesc.isTrigger = true;
    BodyId zone = Create(zoneDesc);
    // The ball overlaps the zone while |y| < 0.5 + 0.25 = 0.75. It moves 0.1 to 0.15 m per step
    // there, so it spends several steps inside and can't jump across unseen.
    BodyId ball = Create(Dynamic(ShapeDesc::Sphere(0.25f), {0, 2, 0}));
    Steps(60);
    // Unhindered, the ball falls about 7 m in 1.2 s, to about y = -5. Any support from the zone
    // would leave it far higher.
    EXPECT_LT(scene.GetPose(ball).position.y, -3.0f);
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_EQ(triggers[0].trigger, zone);
    EXPECT_EQ(triggers[0].type, TriggerEventType::Enter);
    EXPECT_EQ(triggers[1].type, TriggerEventType::Exit);
    EXPECT_TRUE(enters.empty());
}

}  // namespace
}  // namespace engine::testing
