/*
 * Exercises the physics scene directly through body ids, without game objects or frames. Tests
 * fill a BodyDesc, create a body, change it through the scene's calls, advance with fixed steps
 * and read pose and velocity back. Bad descriptions and bad calls are to be refused, leaving the
 * scene unchanged and an error in the log. Such an error is announced with ExpectError before the
 * call that causes it.
 */
#include "engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

class PhysicsBodyTests : public PhysicsTest {};

// One way to make a default description invalid, with a piece of text that the refusal has to log,
// so that a body turned down for another reason does not pass.
struct InvalidCase {
    const char* name;
    std::function<void(BodyDesc&)> spoil;
    const char* logged;
};

class InvalidBodyTests : public PhysicsBodyTests, public ::testing::WithParamInterface<InvalidCase> {};

INSTANTIATE_TEST_SUITE_P(
    Descriptions, InvalidBodyTests,
    ::testing::Values(
        InvalidCase{"LayerOutOfRange", [](BodyDesc& d) { d.layer = 32; }, "layer 32"},
        InvalidCase{"NegativeLayer", [](BodyDesc& d) { d.layer = -1; }, "layer -1"},
        InvalidCase{"ZeroMassDynamic", [](BodyDesc& d) { d.mass = 0; }, "positive mass"},
        InvalidCase{"NaNPosition", [](BodyDesc& d) { d.position.x = std::nanf(""); }, "finite"},
        InvalidCase{"ZeroRotation", [](BodyDesc& d) { d.rotation = Quaternion(0, 0, 0, 0); }, "rotation"},
        InvalidCase{"StaticAndKinematic", [](BodyDesc& d) { d.isStatic = d.isKinematic = true; }, "both"},
        InvalidCase{"NegativeDrag", [](BodyDesc& d) { d.drag = -1; }, "drag"},
        InvalidCase{"FlatBox",
                    [](BodyDesc& d) {
                        // A zero half extent on one axis is enough to refuse the box.
                        d.shape = ShapeDesc::Box({1, 0, 1});
                    },
                    "half extents"},
        InvalidCase{"ZeroScale",
                    [](BodyDesc& d) {
                        // The shape itself is left valid. The expected message is the same as for
                        // a flat box, so half extents have to be judged after scaling.
                        d.scale = {0, 1, 1};
                    },
                    "half extents"},
        InvalidCase{"ZeroSphere", [](BodyDesc& d) { d.shape = ShapeDesc::Sphere(0); }, "radius"},
        InvalidCase{"NegativeCapsule", [](BodyDesc& d) { d.shape = ShapeDesc::Capsule(0.5f, -1); },
                    "capsule"},
        InvalidCase{"DynamicMesh",
                    [](BodyDesc& d) {
                        // The triangle is sound; it is refused because the body is left dynamic.
                        d.shape = ShapeDesc::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
                    },
                    "must be static"},
        InvalidCase{"MeshIndexOutOfRange",
                    [](BodyDesc& d) {
                        // Made static so that the rule against moving meshes does not answer
                        // first.
                        d.isStatic = true;
                        // Three vertices allow indices 0 to 2, so 3 is the first one past the end.
                        d.shape = ShapeDesc::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
                    },
                    "out of range"},
        InvalidCase{"MeshWithPartialTriangle",
                    [](BodyDesc& d) {
                        d.isStatic = true;
                        // Both indices are in range; just their number is wrong.
                        d.shape = ShapeDesc::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1});
                    },
                    "multiple of three"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Checks all the traces of a refusal: a null id, a body count still at zero and exactly one
// matching error.
TEST_P(InvalidBodyTests, IsRefusedWithAReason) {
    BodyDesc desc;
    GetParam().spoil(desc);
    log.ExpectError(GetParam().logged);
    BodyId id = scene.CreateBody(desc);
    EXPECT_TRUE(id.IsNull());
    EXPECT_EQ(scene.BodyCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error, GetParam().logged), 1u);
}

TEST_F(PhysicsBodyTests, DestroyedIdStaysDeadWhenItsSlotIsReused) {
    BodyDesc desc = Dynamic(ShapeDesc::Sphere(0.5f), {1, 2, 3});
    desc.userData = 42;
    BodyId old = Create(desc);
    scene.DestroyBody(old);
    EXPECT_FALSE(scene.IsAlive(old));

    desc.userData = 7;
    BodyId fresh = Create(desc);
    // The slot is used again, yet the ids differ, so an index alone does not identify a body and
    // ids have to be kept and compared whole.
    EXPECT_EQ(fresh.index, old.index);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(scene.BodyCount(), 1u);
    EXPECT_EQ(scene.UserData(fresh), 7u);

    // The stale id reaches nothing: calls are refused and logged, the new body is untouched.
    log.ExpectError("no live body");
    scene.SetPose(old, {{9, 9, 9}});
    scene.AddForce(old, {100, 0, 0}, ForceMode::VelocityChange);
    scene.DestroyBody(old);
    EXPECT_EQ(scene.UserData(old), 0u);
    EXPECT_TRUE(Near(scene.GetPose(fresh).position, {1, 2, 3}));
    EXPECT_TRUE(Near(scene.Velocity(fresh), {0, 0, 0}));
    EXPECT_TRUE(scene.IsAlive(fresh));
    // One error each for SetPose, AddForce, DestroyBody and UserData. IsAlive was also asked about
    // the dead id and adds none, so it can be used to probe an id quietly.
    EXPECT_EQ(log.Count(LogLevel::Error, "no live body"), 4u);
}

TEST_F(PhysicsBodyTests, PoseWriteTeleportsAndKeepsVelocity) {
    BodyDesc desc = Dynamic(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), {0, 5, 0});
    // With gravity on, the step at the end would change the velocity and spoil the exact position
    // check.
    desc.useGravity = false;
    BodyId body = Create(desc);
    scene.SetVelocity(body, {1, 0, 0});
    scene.SetAngularVelocity(body, {0, 2, 0});
    BodyPose pose{{10, 20, 30}, AngleAxis(90, vec3::up)};
    scene.SetPose(body, pose);

    BodyPose read = scene.GetPose(body);
    EXPECT_TRUE(Near(read.position, pose.position));
    EXPECT_LT(Angle(read.rotation, pose.rotation), 1e-2f);
    EXPECT_TRUE(Near(scene.Velocity(body), {1, 0, 0}));
    EXPECT_TRUE(Near(scene.AngularVelocity(body), {0, 2, 0}));
    scene.Step(kStep);
    // One step of 0.02 s at 1 m/s adds 0.02 to x, measured from the new place, so the body goes on
    // from where it was put.
    EXPECT_TRUE(Near(scene.GetPose(body).position, {10.02f, 20, 30}));
}

TEST_F(PhysicsBodyTests, KinematicSwitchStopsAndRestoresDynamics) {
    BodyId body = Create(Dynamic(ShapeDesc::Capsule(0.4f, 1.0f), {0, 10, 0}, 3.0f));
    // Five steps of falling build up about 0.98 m/s, so the zero velocity after the switch is a
    // real change.
    Steps(5);
    scene.SetKinematic(body, true);
    EXPECT_TRUE(Near(scene.Velocity(body), {0, 0, 0}));
    float heldAt = scene.GetPose(body).position.y;
    Steps(10);
    EXPECT_FLOAT_EQ(scene.GetPose(body).position.y, heldAt);

    scene.SetKinematic(body, false);
    scene.AddForce(body, {0, 3, 0}, ForceMode::Impulse);  // 3 kg kept: +1 m/s
    // Exactly the impulse's 3 / 3 = 1 m/s: the fall speed from before the switch does not come
    // back.
    EXPECT_TRUE(Near(scene.Velocity(body), {0, 1, 0}));
    scene.Step(kStep);
    // Gravity acts again at once: 1 - 9.81 * 0.02 is about 0.80.
    EXPECT_TRUE(Near(scene.Velocity(body), {0, 1 - 9.81f * kStep, 0}));
}

// The request is refused with an error, and the floor has to stay in place over the following
// steps.
TEST_F(PhysicsBodyTests, StaticBodiesRefuseToTurnKinematic) {
    BodyId floor = Floor();
    log.ExpectError("static body");
    scene.SetKinematic(floor, true);
    Steps(3);
    EXPECT_TRUE(Near(scene.GetPose(floor).position, {0, -0.5f, 0}));
}

// Radius 0.4 and height 1.0 put the resting centre at half the height, 0.5. If the height left out
// the round ends, it would be 0.5 + 0.4 = 0.9.
TEST_F(PhysicsBodyTests, CapsuleHeightIsTipToTip) {
    Floor();
    BodyDesc desc = Dynamic(ShapeDesc::Capsule(0.4f, 1.0f), {0, 0.6f, 0});
    desc.constraints = BodyConstraints::FreezeRotation;  // stays upright
    BodyId capsule = Create(desc);
    // Waits for sleep, at most 500 steps or 10 s, so that the height is read at rest and not
    // during a bounce.
    ASSERT_TRUE(StepUntil(500, [&] { return scene.IsSleeping(capsule); }));
    EXPECT_NEAR(scene.GetPose(capsule).position.y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodyTests, ScaleAppliesToTheShape) {
    BodyDesc desc = Static(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), {0, 0, 0});
    desc.scale = {4, 1, -2};  // negative scale mirrors; the extent is the same
    Create(desc);
    BodyDesc ball = Static(ShapeDesc::Sphere(0.5f), {10, 0, 0});
    ball.scale = {1, 3, 2};  // a sphere takes the largest component
    Create(ball);
    // The box reaches 0.5 * 4 = 2 along x and 0.5 * 2 = 1 along z, so rays from 10 away travel 8
    // and 9. The sphere's radius becomes 0.5 * 3 = 1.5, hence 8.5 below.
    EXPECT_NEAR(scene.Raycast({-10, 0, 0}, {1, 0, 0}, 100)->distance, 8.0f, 1e-3f);
    EXPECT_NEAR(scene.Raycast({0, 0, -10}, {0, 0, 1}, 100)->distance, 9.0f, 1e-3f);
    EXPECT_NEAR(scene.Raycast({10, 10, 0}, {0, -1, 0}, 100)->distance, 8.5f, 1e-3f);
}

// Zero and negative steps are both refused before anything moves: the velocity stays zero, so not
// even gravity was applied.
TEST_F(PhysicsBodyTests, InvalidStepIsRefused) {
    BodyId body = Create(Dynamic(ShapeDesc::Sphere(0.5f), {0, 5, 0}));
    log.ExpectError("step must be positive");
    scene.Step(0);
    scene.Step(-0.02f);
    EXPECT_TRUE(Near(scene.GetPose(body).position, {0, 5, 0}));
    EXPECT_TRUE(Near(scene.Velocity(body), {0, 0, 0}));
}

}  // namespace
}  // namespace engine::testing
