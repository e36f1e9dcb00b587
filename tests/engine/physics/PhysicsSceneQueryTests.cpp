/*
 * Checks raycasts and sphere overlaps against bodies at known places, including the layer mask,
 * result order and refused input. Most tests use the same row of three boxes along +X, and refer
 * to them by index, so expected distances follow from the faces at x = 1.5, 3.5 and 5.5. Several
 * tests query without stepping, or directly after a step, because queries must agree with the
 * current poses at any moment.
 */
#include "engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

// Three unit boxes on the +X axis: a solid one on layer 1 at x = 2, a trigger on layer 2
// at x = 4, a static one on layer 3 at x = 6.
class PhysicsQueryTests : public PhysicsTest {
protected:
    // Ids in order of distance from the origin. The case tables hold indices into this list
    // because ids don't exist until SetUp has run.
    std::vector<BodyId> row;

    void SetUp() override {
        BodyDesc first = Kinematic(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), {2, 0, 0});
        first.layer = 1;
        BodyDesc trigger = Static(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), {4, 0, 0});
        trigger.isTrigger = true;
        trigger.layer = 2;
        BodyDesc last = Static(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), {6, 0, 0});
        last.layer = 3;
        // A braced list evaluates its elements from left to right, so the bodies are created, and
        // their ids assigned, in row order.
        row = {Create(first), Create(trigger), Create(last)};
    }
};

struct RayCase {
    const char* name;
    uint32_t mask;
    float maxDistance;
    // A negative index stands for a miss; the expected distance is then not looked at.
    int expectedBody;  // index into `row`, -1 for no hit
    float expectedDistance;
};

class RaycastTests : public PhysicsQueryTests, public ::testing::WithParamInterface<RayCase> {};

// Triggers get no special treatment: the mask alone decides, so leaving out layer 1 makes the ray
// stop at the trigger, 3.5 m away. The lengths 1.4 and 1.6 bracket the first face at 1.5; a ray
// needs to reach only the surface, not the far side.
INSTANTIATE_TEST_SUITE_P(Masks, RaycastTests,
                         ::testing::Values(RayCase{"AllLayersHitsTheNearest", kAllLayers, 100, 0, 1.5f},
                                           RayCase{"ExcludedLayerIsPassedThrough", kAllLayers & ~LayerBit(1),
                                                   100, 1, 3.5f},
                                           RayCase{"TriggersAreHitOnlyIfSelected", LayerBit(3), 100, 2, 5.5f},
                                           RayCase{"EmptyMaskHitsNothing", 0, 100, -1, 0},
                                           RayCase{"ShortRayStopsBeforeTheBox", kAllLayers, 1.4f, -1, 0},
                                           RayCase{"RayEndingInsideTheBoxHitsIt", kAllLayers, 1.6f, 0, 1.5f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_P(RaycastTests, HitsTheClosestBodyOnTheMask) {
    // Direction not normalised on purpose.
    std::optional<BodyRayHit> hit =
        scene.Raycast({0, 0, 0}, {3, 0, 0}, GetParam().maxDistance, GetParam().mask);
    if (GetParam().expectedBody < 0) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    // Has to be fatal, because the lines below dereference the optional.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, row[static_cast<size_t>(GetParam().expectedBody)]);
    // Distances are metres, not multiples of the direction vector: with a direction of length 3,
    // the latter would give 0.5 here in place of 1.5. The length limit works the same way, or the
    // 1.4 m ray would reach 4.2 m and hit.
    EXPECT_NEAR(hit->distance, GetParam().expectedDistance, 1e-3f);
    EXPECT_TRUE(Near(hit->point, {GetParam().expectedDistance, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(hit->normal, {-1, 0, 0}, 1e-3f));
}

// The order is part of the contract: hits come back at 1.5, 3.5 and 5.5, with the trigger listed
// among the solids.
TEST_F(PhysicsQueryTests, RaycastAllReturnsEveryBodyNearestFirst) {
    std::vector<BodyRayHit> hits = scene.RaycastAll({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_EQ(hits.size(), 3u);
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].body, row[i]);
        EXPECT_NEAR(hits[i].distance, 1.5f + 2.0f * float(i), 1e-3f);
    }
    EXPECT_EQ(scene.RaycastAll({0, 0, 0}, {1, 0, 0}, 100, LayerBit(2)).size(), 1u);
}

// The ray starts at the centre of the first box and must not report it, neither at distance 0 nor
// at the far face. The first hit is the trigger's face, at 3.5 - 2 = 1.5.
TEST_F(PhysicsQueryTests, RayStartingInsideABodyIgnoresIt) {
    std::optional<BodyRayHit> hit = scene.Raycast({2, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, row[1]);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
}

TEST_F(PhysicsQueryTests, QueriesSeePoseWritesBeforeTheNextStep) {
    // No step follows this write. The first ray checks that the old place is vacated, the second
    // that the new one is occupied: the lower face is at 5 - 0.5 = 4.5.
    scene.SetPose(row[0], {{2, 5, 0}});
    std::optional<BodyRayHit> hit = scene.Raycast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, row[1]);
    hit = scene.Raycast({2, 0, 0}, {0, 1, 0}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, row[0]);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_EQ(scene.OverlapSphere({2, 5, 0}, 0.1f), std::vector<BodyId>{row[0]});
}

TEST_F(PhysicsQueryTests, QueriesSeeBodiesWhereTheLastStepMovedThem) {
    // Bullet's bounds cover a body's predicted path; a ball shoved by a fast kinematic
    // pusher leaves that path during the step, so queries must not trust them.
    BodyDesc ballDesc = Dynamic(ShapeDesc::Sphere(0.5f), {0, 10, 0});
    ballDesc.layer = 5;
    ballDesc.useGravity = false;
    BodyId ball = Create(ballDesc);
    // The pusher's face starts at -1.2 + 0.5 = -0.7, leaving a gap of 0.2 m to the ball's surface
    // at -0.5, so the two meet only during the step.
    BodyId pusher = Create(Kinematic(ShapeDesc::Box({0.5f, 2, 2}), {-1.2f, 10, 0}));
    scene.SetKinematicTarget(pusher, {{-0.4f, 10, 0}});  // 40 m/s into the ball
    scene.Step(kStep);
    float x = scene.GetPose(ball).position.x;
    // The pusher's face ends at -0.4 + 0.5 = 0.1, so a ball of radius 0.5 is clear of it only
    // beyond x = 0.6. This makes sure the shove took place; otherwise the queries below would
    // prove nothing.
    ASSERT_GT(x, 0.6f);
    // Aims at the x just read from the pose, so query and pose have to agree. The mask keeps the
    // pusher out, and the ball's top at 10.5 gives 20 - 10.5 = 9.5.
    std::optional<BodyRayHit> hit = scene.Raycast({x, 20, 0}, {0, -1, 0}, 100, LayerBit(5));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, ball);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_EQ(scene.OverlapSphere({x, 10, 0}, 0.1f, LayerBit(5)), std::vector<BodyId>{ball});
}

TEST_F(PhysicsQueryTests, DisabledBodiesAreInvisibleToQueries) {
    scene.SetEnabled(row[0], false);
    std::optional<BodyRayHit> hit = scene.Raycast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, row[1]);
    // The sphere covers x from 1 to 3 and the trigger begins at 3.5, so only the disabled box
    // could have been found.
    EXPECT_TRUE(scene.OverlapSphere({2, 0, 0}, 1.0f).empty());
}

struct OverlapCase {
    const char* name;
    Vector3 centre;
    float radius;
    uint32_t mask;
    std::vector<int> expected;  // indices into `row`
};

class OverlapSphereTests : public PhysicsQueryTests, public ::testing::WithParamInterface<OverlapCase> {};

// In the corner case the nearest corners, such as (2.5, 0.5, 0.5), are sqrt(0.75) = 0.866 m away,
// just over the radius of 0.8. The bounding boxes do overlap, so a test on bounds alone would
// wrongly report bodies. A radius of 0 is valid and acts as a point test.
INSTANTIATE_TEST_SUITE_P(
    Spheres, OverlapSphereTests,
    ::testing::Values(OverlapCase{"Nothing", {0, 0, 0}, 1.4f, kAllLayers, {}},
                      OverlapCase{"ReachesTheFirstFace", {0, 0, 0}, 1.6f, kAllLayers, {0}},
                      OverlapCase{"InsideABody", {2, 0, 0}, 0.1f, kAllLayers, {0}},
                      OverlapCase{"ZeroRadiusInsideABody", {2.2f, 0.2f, 0}, 0.0f, kAllLayers, {0}},
                      OverlapCase{"SpansSolidsAndTrigger", {4, 0, 0}, 2.0f, kAllLayers, {0, 1, 2}},
                      OverlapCase{"MaskLeavesLayers", {4, 0, 0}, 2.0f, LayerBit(1) | LayerBit(3), {0, 2}},
                      OverlapCase{"CornerIsOutsideTheRadius", {3, 1, 1}, 0.8f, kAllLayers, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_P(OverlapSphereTests, ReturnsBodiesTouchingTheSphere) {
    std::vector<BodyId> expected;
    for (int index : GetParam().expected) expected.push_back(row[static_cast<size_t>(index)]);
    // Comparing vectors checks the order as well: bodies must come back in row order, which is the
    // order of creation.
    EXPECT_EQ(scene.OverlapSphere(GetParam().centre, GetParam().radius, GetParam().mask), expected);
}

TEST_F(PhysicsQueryTests, QueriesReachStaticMeshes) {
    std::vector<Vector3> vertices{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    BodyDesc desc = Static(ShapeDesc::Mesh(vertices, {0, 2, 1, 0, 3, 2}), {0, -2, 0});
    // The scale stretches the mesh from 5 to 10 m each way, so the point (8, 8) lies on it only if
    // queries honour the scale.
    desc.scale = {2, 1, 2};
    BodyId ground = Create(desc);
    std::optional<BodyRayHit> hit = scene.Raycast({8, 3, 8}, {0, -1, 0}, 100);  // inside the scaled mesh only
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, ground);
    EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
    EXPECT_TRUE(Near(hit->normal, {0, 1, 0}, 1e-3f));
    // The mesh lies at y = -2. A sphere centred 0.5 m above it reaches it with a radius of 0.6,
    // one centred 1 m above does not.
    EXPECT_EQ(scene.OverlapSphere({8, -1.5f, 8}, 0.6f), std::vector<BodyId>{ground});
    EXPECT_TRUE(scene.OverlapSphere({8, -1.0f, 8}, 0.6f).empty());
}

// Bad input gives an empty result and a logged error. The expected text is registered ahead of the
// calls that cause it.
TEST_F(PhysicsQueryTests, InvalidRaysAreRefusedAndLogged) {
    log.ExpectError("non-zero direction");
    EXPECT_FALSE(scene.Raycast({0, 0, 0}, {0, 0, 0}, 100).has_value());
    EXPECT_TRUE(scene.RaycastAll({0, 0, 0}, {0, 0, 0}, 100).empty());
    log.ExpectError("non-negative radius");
    EXPECT_TRUE(scene.OverlapSphere({0, 0, 0}, -1.0f).empty());
}

}  // namespace
}  // namespace engine::testing
