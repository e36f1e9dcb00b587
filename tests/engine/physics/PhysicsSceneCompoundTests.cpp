#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

// A body of two unit boxes, shape 0 at x = -2 and shape 1 at x = +2 around its position.
class PhysicsSceneCompoundTests : public PhysicsTest {
protected:
    static BodyDesc Pair(const Vector3& position, bool isStatic) {
        BodyDesc desc;
        desc.position = position;
        desc.isStatic = isStatic;
        desc.useGravity = false;
        for (float x : {-2.0f, 2.0f}) {
            ShapeDesc box = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
            box.center = {x, 0, 0};
            desc.compound.push_back(box);
        }
        return desc;
    }
};

TEST_F(PhysicsSceneCompoundTests, QueriesNameTheShapeTheyMeet) {
    BodyId pair = Create(Pair({0, 0, 0}, true));
    for (int shape : {0, 1}) {
        float x = shape == 0 ? -2.0f : 2.0f;
        std::optional<BodyRayHit> hit = scene.Raycast({x, 5, 0}, {0, -1, 0}, 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->body, pair);
        EXPECT_EQ(hit->shape, shape);
        EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    }
    EXPECT_FALSE(scene.Raycast({0, 5, 0}, {0, -1, 0}, 10)) << "nothing between the shapes";

    std::vector<ShapeHit> both = scene.OverlapSphereShapes({0, 0, 0}, 2.0f);
    EXPECT_EQ(both, (std::vector<ShapeHit>{{pair, 0}, {pair, 1}}));
    EXPECT_EQ(scene.OverlapSphere({0, 0, 0}, 2.0f), std::vector<BodyId>{pair});

    std::vector<BodyRayHit> all = scene.RaycastAll({-5, 0, 0}, {1, 0, 0}, 20);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].shape, 0);
    EXPECT_EQ(all[1].shape, 1);
}

TEST_F(PhysicsSceneCompoundTests, ContactsNameTheTouchingShape) {
    BodyId pair = Create(Pair({0, 0, 0}, true));
    BodyId ball = Create(Dynamic(ShapeDesc::Sphere(0.5f), {2, 3, 0}));
    bool collided = false;
    for (int i = 0; i < 100 && !collided; ++i) {
        scene.Step(kStep);
        for (const CollisionEvent& e : scene.CollisionEnterEvents()) {
            collided = true;
            EXPECT_EQ(e.a, pair);
            EXPECT_EQ(e.shapeA, 1);
            EXPECT_EQ(e.b, ball);
            EXPECT_EQ(e.shapeB, 0);
        }
    }
    EXPECT_TRUE(collided);
}

TEST_F(PhysicsSceneCompoundTests, ReplacingShapesKeepsTouchingPairsAndMovesTheSurface) {
    BodyDesc zone = Static(ShapeDesc::Box({1, 1, 1}), {0, 0, 0});
    zone.isTrigger = true;
    BodyId trigger = Create(zone);
    BodyId mover = Create(Kinematic(ShapeDesc::Sphere(0.5f), {0, 0, 0}));
    Steps(1);
    ASSERT_EQ(scene.TriggerEvents().size(), 1u);

    ShapeDesc bigger = ShapeDesc::Box({2, 2, 2});
    scene.SetShapes(trigger, {bigger}, {1, 1, 1});
    Steps(2);
    EXPECT_TRUE(scene.TriggerEvents().empty()) << "no exit and re-enter for the swap";
    std::optional<BodyRayHit> hit = scene.Raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-4f);

    scene.SetShapes(trigger, {ShapeDesc::Box({0.1f, 0.1f, 0.1f})}, {1, 1, 1});
    scene.SetKinematicTarget(mover, {{0, 5, 0}, {1, 0, 0, 0}});
    Steps(1);
    ASSERT_EQ(scene.TriggerEvents().size(), 1u);
    EXPECT_EQ(scene.TriggerEvents()[0].type, TriggerEventType::Exit);

    log.ExpectError("at least one shape");
    scene.SetShapes(trigger, {}, {1, 1, 1});
}

// Reshaping a support, with its shape at the body's centre (one shape) or placed off it
// (a compound, whose children are refilled in place).
class PhysicsSceneReshapeTests : public PhysicsSceneCompoundTests,
                                 public ::testing::WithParamInterface<Vector3> {
protected:
    // `shape` placed at the parameter's offset in its body.
    static ShapeDesc Placed(ShapeDesc shape) {
        shape.center = GetParam();
        return shape;
    }
};

// A support swapped for a shape of another kind, and then at every step as a scale tween
// does, meets what rests on it and queries with its new surface only.
TEST_P(PhysicsSceneReshapeTests, ReplacedSupportMeetsBodiesWithItsNewSurface) {
    Floor();
    const Vector3 origin = Vector3(0, 0.5f, 0) - GetParam();  // the shape's centre at (0, 0.5, 0)
    BodyId support = Create(Kinematic(Placed(ShapeDesc::Box({2, 0.5f, 2})), origin));
    BodyId ball = Create(Dynamic(ShapeDesc::Sphere(0.5f), {1.5f, 1.6f, 0}));
    Steps(50);
    ASSERT_TRUE(Near(scene.GetPose(ball).position, {1.5f, 1.5f, 0}, 0.05f)) << "resting on the box";

    // The unit sphere in the box's place does not reach under the ball: it drops to the floor.
    scene.SetShapes(support, {Placed(ShapeDesc::Sphere(1.0f))}, {1, 1, 1});
    Steps(100);
    Vector3 dropped = scene.GetPose(ball).position;
    EXPECT_NEAR(dropped.y, 0.5f, 0.05f);
    EXPECT_GE(dropped.x, 1.45f);

    for (int i = 1; i <= 50; ++i) {
        scene.SetShapes(support, {Placed(ShapeDesc::Sphere(1.0f + 0.01f * static_cast<float>(i)))},
                        {1, 1, 1});
        Steps(1);
    }
    Steps(20);
    Vector3 pushed = scene.GetPose(ball).position;
    EXPECT_GE(std::hypot(pushed.x, pushed.z), 1.9f) << "pushed out by the growing sphere";
    EXPECT_NEAR(pushed.y, 0.5f, 0.05f);

    // Queries see a new shape at once, beyond the old one's bounds too.
    std::optional<BodyRayHit> hit = scene.Raycast({0, 5, 3.5f}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NE(hit->body, support) << "the floor beside the sphere";
    scene.SetShapes(support, {Placed(ShapeDesc::Box({4, 0.5f, 4}))}, {1, 1, 1});
    hit = scene.Raycast({0, 5, 3.5f}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, support);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Placements, PhysicsSceneReshapeTests,
                         ::testing::Values(Vector3(0, 0, 0), Vector3(0, 0.25f, 0), Vector3(0.5f, 0, 0)),
                         [](const ::testing::TestParamInfo<Vector3>& param) {
                             return std::string(param.index == 0 ? "AtTheCentre" : "Placed") +
                                    std::to_string(param.index);
                         });

TEST_F(PhysicsSceneCompoundTests, InvalidCompoundsAreRefused) {
    BodyDesc withMesh = Pair({0, 0, 0}, true);
    withMesh.compound.push_back(ShapeDesc::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}));
    log.ExpectError("cannot be part of a compound");
    EXPECT_FALSE(scene.CreateBody(withMesh));

    BodyDesc badPart = Pair({0, 0, 0}, false);
    badPart.compound[1].halfExtents = {0, 1, 1};
    log.ExpectError("shape 1: box half extents must be positive");
    EXPECT_FALSE(scene.CreateBody(badPart));
}

}  // namespace
}  // namespace engine::testing
