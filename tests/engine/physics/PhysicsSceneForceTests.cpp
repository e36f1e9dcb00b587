/*
 * Checks how forces, torques, impulses, drag, gravity and explosions change a body's velocity,
 * against values worked out by hand. Most tests put a single weightless body at (0, 10, 0), apply
 * one call, and read the velocity once before and once after a step. The two readings tell calls
 * that act at once from those that are stored up and act over the next step. Bodies start at rest,
 * so the velocity read is the change itself.
 */
#include "engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

class PhysicsForceTests : public PhysicsTest {
protected:
    // A weightless sphere far from everything, so only the call under test moves it.
    BodyId FloatingSphere(float mass, float radius = 0.5f) {
        // Tests rely on the centre being at (0, 10, 0): the force applied at height 10.5 and the
        // explosion at x = -2.5 are placed relative to it.
        BodyDesc desc = Dynamic(ShapeDesc::Sphere(radius), {0, 10, 0}, mass);
        desc.useGravity = false;
        return Create(desc);
    }
};

// Force and Acceleration are rates, stored until a step gives them a duration, so their immediate
// change is zero. Impulse and VelocityChange act inside the call, and the step must add nothing to
// them.
struct ForceModeCase {
    const char* name;
    ForceMode mode;
    Vector3 immediate;  // velocity change right after the call
    // Worked for x: Force gives 10 * 0.02 / 2 = 0.1, Acceleration 10 * 0.02 = 0.2 whatever the
    // mass, Impulse 10 / 2 = 5, and VelocityChange 10 as given.
    Vector3 afterStep;  // velocity change after one 0.02 s step
};

class ForceModeTests : public PhysicsForceTests, public ::testing::WithParamInterface<ForceModeCase> {};

// The same vector (10, 0, -4) on a 2 kg body.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTests,
    ::testing::Values(ForceModeCase{"Force", ForceMode::Force, {0, 0, 0}, {0.1f, 0, -0.04f}},  // F dt / m
                      ForceModeCase{
                          "Acceleration", ForceMode::Acceleration, {0, 0, 0}, {0.2f, 0, -0.08f}},  // a dt
                      ForceModeCase{"Impulse", ForceMode::Impulse, {5, 0, -2}, {5, 0, -2}},        // J / m
                      ForceModeCase{"VelocityChange", ForceMode::VelocityChange, {10, 0, -4}, {10, 0, -4}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_P(ForceModeTests, ChangesVelocityByItsRuleOnce) {
    BodyId body = FloatingSphere(2.0f);
    scene.AddForce(body, {10, 0, -4}, GetParam().mode);
    EXPECT_TRUE(Near(scene.Velocity(body), GetParam().immediate));
    scene.Step(kStep);
    EXPECT_TRUE(Near(scene.Velocity(body), GetParam().afterStep));
    // Accumulated forces are spent by the step they were applied over.
    scene.Step(kStep);
    // A force left in the accumulator would act again here and double the first two cases, for
    // example from 0.1 to 0.2.
    EXPECT_TRUE(Near(scene.Velocity(body), GetParam().afterStep));
}

TEST_F(PhysicsForceTests, GravityActsOnlyOnBodiesThatUseIt) {
    // The mass of 3 kg must not matter: one step of gravity gives 9.81 * 0.02 = 0.1962 m/s to any
    // body.
    BodyId falling = Create(Dynamic(ShapeDesc::Sphere(0.5f), {0, 10, 0}, 3.0f));
    BodyId floating = FloatingSphere(3.0f);
    scene.Step(kStep);
    EXPECT_TRUE(Near(scene.Velocity(falling), {0, -9.81f * kStep, 0}));
    EXPECT_TRUE(Near(scene.Velocity(floating), {0, 0, 0}));
    scene.SetUseGravity(floating, true);
    scene.Step(kStep);
    // Switching gravity on takes effect from the next step. The body gains one step's worth and
    // doesn't make up for the step it spent floating.
    EXPECT_TRUE(Near(scene.Velocity(floating), {0, -9.81f * kStep, 0}));
}

// Pins down the exact damping formula. Each step divides the velocity by 1 + 2 * 0.02 = 1.04, so
// 10 m/s becomes about 6.756 after ten steps. Exponential decay would give about 6.703, far
// outside the tolerance of 1e-4, so swapping the formula fails this test. The spin follows the
// same rule with its own drag, from 4 to about 3.621.
TEST_F(PhysicsForceTests, DragDampsByOneOverOnePlusDragTimesStep) {
    BodyDesc desc = Dynamic(ShapeDesc::Sphere(0.5f), {0, 10, 0});
    desc.useGravity = false;
    desc.drag = 2.0f;
    desc.angularDrag = 0.5f;
    BodyId body = Create(desc);
    scene.SetVelocity(body, {10, 0, 0});
    scene.SetAngularVelocity(body, {0, 4, 0});
    Steps(10);
    EXPECT_NEAR(scene.Velocity(body).x, 10.0f * std::pow(1.0f / (1.0f + 2.0f * kStep), 10.0f), 1e-4f);
    EXPECT_NEAR(scene.AngularVelocity(body).y, 4.0f * std::pow(1.0f / (1.0f + 0.5f * kStep), 10.0f), 1e-4f);
}

TEST_F(PhysicsForceTests, TorqueImpulseDividesBySphereInertia) {
    // Solid sphere: I = 2/5 m r^2 = 0.4 * 2 * 0.25 = 0.2 kg m^2.
    BodyId body = FloatingSphere(2.0f, 0.5f);
    scene.AddTorque(body, {0, 0.1f, 0}, ForceMode::Impulse);
    // An angular impulse is divided by the inertia, 0.1 / 0.2 = 0.5. Dividing by the mass would
    // give 0.05.
    EXPECT_TRUE(Near(scene.AngularVelocity(body), {0, 0.5f, 0}));
    scene.AddTorque(body, {0, 1.0f, 0}, ForceMode::Force);  // dw = tau dt / I = 0.1
    scene.Step(kStep);
    EXPECT_TRUE(Near(scene.AngularVelocity(body), {0, 0.6f, 0}));
}

TEST_F(PhysicsForceTests, ForceAtPositionAddsTorqueAboutTheCentre) {
    BodyId body = FloatingSphere(2.0f, 0.5f);
    // +X pushed 0.5 m above the centre: r x F = (0, 0.5, 0) x (1, 0, 0) = (0, 0, -0.5).
    scene.AddForceAtPosition(body, {1, 0, 0}, {0, 10.5f, 0}, ForceMode::Impulse);
    // The linear change is 1 / 2 = 0.5, as for a push through the centre; the spin comes on top
    // and takes nothing away from it.
    EXPECT_TRUE(Near(scene.Velocity(body), {0.5f, 0, 0}));
    EXPECT_TRUE(Near(scene.AngularVelocity(body), {0, 0, -2.5f}));  // -0.5 / 0.2
}

TEST_F(PhysicsForceTests, FrozenAxesIgnoreForcesAndVelocities) {
    BodyDesc desc = Dynamic(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), {0, 10, 0});
    // Leaves Y and Z free to move, so the checks can tell a frozen axis from a body that ignores
    // forces altogether.
    desc.constraints = BodyConstraints::FreezePositionX | BodyConstraints::FreezeRotation;
    BodyId body = Create(desc);
    scene.AddForce(body, {3, 0, 2}, ForceMode::VelocityChange);
    // Frozen axes have to hold against a velocity set directly as well as against torques, so both
    // are tried before the step.
    scene.SetAngularVelocity(body, {1, 2, 3});
    scene.AddTorque(body, {5, 5, 5}, ForceMode::Impulse);
    scene.Step(kStep);
    // X loses its 3 m/s, Y still gets gravity and Z keeps its full 2 m/s.
    EXPECT_TRUE(Near(scene.Velocity(body), {0, -9.81f * kStep, 2}));
    EXPECT_TRUE(Near(scene.AngularVelocity(body), {0, 0, 0}));
    EXPECT_FLOAT_EQ(scene.GetPose(body).position.x, 0.0f);
}

TEST_F(PhysicsForceTests, ForcesMoveOnlyDynamicBodies) {
    BodyId kinematic = Create(Kinematic(ShapeDesc::Sphere(0.5f), {0, 5, 0}));
    BodyId fixed = Create(Static(ShapeDesc::Sphere(0.5f), {5, 5, 0}));
    // Mixes modes that act at once with one that is stored, so neither path may reach a body that
    // isn't dynamic. On a dynamic body of 1 kg the impulse alone would mean 100 m/s, or 2 m in the
    // step.
    for (BodyId id : {kinematic, fixed}) {
        scene.AddForce(id, {100, 0, 0}, ForceMode::Impulse);
        scene.AddForce(id, {100, 0, 0}, ForceMode::Force);
        scene.AddTorque(id, {0, 100, 0}, ForceMode::VelocityChange);
    }
    scene.Step(kStep);
    EXPECT_TRUE(Near(scene.GetPose(kinematic).position, {0, 5, 0}));
    EXPECT_TRUE(Near(scene.GetPose(fixed).position, {5, 5, 0}));
    EXPECT_TRUE(Near(scene.AngularVelocity(kinematic), {0, 0, 0}));
}

struct ExplosionCase {
    const char* name;
    Vector3 centre;  // the body is a unit box at (0, 10, 0), mass 2
    float upwardsModifier;
    // The falloff is 1 - distance / 5. For HalfRadius the centre at x = -3 is 2.5 m from the face
    // at x = -0.5, so the falloff is 0.5 and the change 10 * 0.5 / 2 = 2.5. Inside the box the
    // distance is 0 and the full 5 applies. With the centre exactly on the body there is no
    // direction to push in, and up is used.
    Vector3 expectedDeltaV;  // force 10, radius 5, impulse mode: dir * 10 * falloff / 2
};

class ExplosionTests : public PhysicsForceTests, public ::testing::WithParamInterface<ExplosionCase> {};

// Distances are measured to the box's surface (half extent 0.5).
INSTANTIATE_TEST_SUITE_P(
    FallOff, ExplosionTests,
    ::testing::Values(ExplosionCase{"AtTheCentreStraightUp", {0, 10, 0}, 0, {0, 5, 0}},
                      ExplosionCase{"InsideAlongTheOffset", {-0.25f, 10, 0}, 0, {5, 0, 0}},
                      ExplosionCase{"HalfRadius", {-3.0f, 10, 0}, 0, {2.5f, 0, 0}},
                      ExplosionCase{"FullRadius", {-5.5f, 10, 0}, 0, {0, 0, 0}},
                      ExplosionCase{"BeyondRadius", {-8.0f, 10, 0}, 0, {0, 0, 0}},
                      // Centre shifted 1 m down for the direction only: (3, 1, 0) normalised, half force.
                      ExplosionCase{"UpwardsModifierLifts",
                                    {-3.0f, 10, 0},
                                    1.0f,
                                    {2.5f * 0.9486833f, 2.5f * 0.3162278f, 0}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_P(ExplosionTests, FallsOffLinearlyWithDistance) {
    BodyDesc desc = Dynamic(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), {0, 10, 0}, 2.0f);
    desc.useGravity = false;
    BodyId body = Create(desc);
    scene.AddExplosionForce(body, 10.0f, GetParam().centre, 5.0f, GetParam().upwardsModifier,
                            ForceMode::Impulse);
    EXPECT_TRUE(Near(scene.Velocity(body), GetParam().expectedDeltaV));
    // The push acts through the centre of mass, so even the lifted case, which comes in at a
    // slant, causes no spin.
    EXPECT_TRUE(Near(scene.AngularVelocity(body), {0, 0, 0}));
}

// The call leaves its last two arguments out, and the results below show what that means: no
// upward shift, and a force that waits for the step.
TEST_F(PhysicsForceTests, ExplosionInForceModeActsOverTheStep) {
    BodyId body = FloatingSphere(2.0f);
    // Sphere surface 2.0 m from the centre with radius 4: half of 100 N for 0.02 s on 2 kg.
    scene.AddExplosionForce(body, 100.0f, {-2.5f, 10, 0}, 4.0f);
    EXPECT_TRUE(Near(scene.Velocity(body), {0, 0, 0}));
    scene.Step(kStep);
    // The surface is 2.5 - 0.5 = 2 m away, so half the force is left: 50 * 0.02 / 2 = 0.5 m/s.
    EXPECT_TRUE(Near(scene.Velocity(body), {0.5f, 0, 0}));
}

}  // namespace
}  // namespace engine::testing
