/*
 * Pins down the rotation convention and the way transforms combine through a hierarchy. The Euler
 * tests check axis directions, the order in which the angles apply, and the conversion back to
 * angles. The transform tests build small hierarchies and compare world and local poses after
 * moves, reparenting and turns. Vectors are compared per axis within a tolerance, since rotations
 * leave rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(EulerTests, AxesAreLeftHandedAndAppliedZThenXThenY) {
    struct Case {
        Vector3 euler, in, out;
    };
    // The first three cases fix one axis each. The last one builds its expected vector from
    // single-axis turns, so it tests the order of application.
    const Case cases[] = {
        {{0, 90, 0}, vec3::forward, vec3::right},  // yaw right
        {{90, 0, 0}, vec3::forward, vec3::down},   // pitch down
        {{0, 0, 90}, vec3::right, vec3::up},       // roll
        // Z first, then X: roll right->up, pitch leaves up pointing back... then yaw
        {{90, 90, 90}, vec3::right, Euler(0, 90, 0) * (Euler(90, 0, 0) * vec3::up)},
    };
    for (const auto& c : cases) ExpectNear(Euler(c.euler) * c.in, c.out);
}

TEST(EulerTests, AnglesRoundTripInZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 5, 270}, {45, 180, 0}, {0, 359, 1}, {300, 90, 45}};
    for (const auto& e : cases) {
        Vector3 back = EulerAngles(Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
        // compare rotations, not triples (several triples name one rotation)
        EXPECT_LT(Angle(Euler(back), Euler(e)), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    // Here the triple itself is compared: -90 must come back as 270. With the pitch straight up or
    // down, yaw and roll turn about the same axis, so this also demands that both come back as
    // zero.
    ExpectNear(EulerAngles(Euler(-90, 0, 0)), {270, 0, 0}, 1e-3f);
}

class TransformTests : public EngineTestContext {};

TEST_F(TransformTests, ChildWorldPoseComposesParentPoseAndScale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({1, 2, 3});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // Scale first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), yaw 90 turns it
    // to (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
    ExpectNear(child->transform().position(), {3, 2, 3});
    ExpectNear(child->transform().forward(), vec3::right);
    child->transform().SetPosition({1, 2, 5});
    // The inverse path: the world offset (0, 0, 2) turned back by 90 degrees is (-2, 0, 0), and
    // dividing by the scale of 2 gives (-1, 0, 0).
    ExpectNear(child->transform().localPosition(), {-1, 0, 0});
    ExpectNear(parent->transform().InverseTransformPoint(parent->transform().TransformPoint({0.5f, 1, -2})),
               {0.5f, 1, -2});
}

TEST_F(TransformTests, SetParentKeepsWorldPoseUnlessAskedNotTo) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({1, 1, 1});
    a->transform().SetParent(&parent->transform());
    ExpectNear(a->transform().position(), {1, 1, 1});
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({1, 1, 1});
    // With false the local position stays (1, 1, 1) and the world position moves: 10 + 1 = 11 on
    // x.
    b->transform().SetParent(&parent->transform(), false);
    ExpectNear(b->transform().position(), {11, 1, 1});
}

TEST_F(TransformTests, LookAtAndRotateAround) {
    Transform& t = GameObject::Create("t")->transform();
    t.SetPosition({0, 0, 0});
    t.LookAt(Vector3(5, 0, 0));
    ExpectNear(t.forward(), vec3::right);
    ExpectNear(t.up(), vec3::up);
    t.SetPosition({1, 0, 0});
    // Turns the orientation along with the position, so an object facing right ends up facing
    // back.
    t.RotateAround({0, 0, 0}, vec3::up, 90);
    ExpectNear(t.position(), {0, 0, -1});
    ExpectNear(t.forward(), vec3::back);
}

}  // namespace
}  // namespace engine::testing
