/*
 * Checks raycasts, overlaps, layer rules and bounds on collider components, plus the type
 * registration behind them. Most tests build on two boxes in line along +Z and query them without
 * stepping a frame, so new colliders and changes to layer, scale or position have to show up in
 * the next query. Frames are stepped just where contact events or falling are under test.
 * Distances are measured to a box's near face, half its depth before its centre.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "tests/engine/physics/PhysicsComponentTestContext.h"

namespace engine::testing {
namespace {

// Along +Z from the origin: a "Water" box at z = 5 in front of a "Default" box at z = 10.
class PhysicsQueryTests : public PhysicsComponentTest {
protected:
    // The boxes are unit cubes, so water spans z = 4.5 to 5.5 and wall 9.5 to 10.5. The distances
    // expected in the tests follow from these faces.
    PhysicsQueryTests() {
        water = Box("water", {0, 0, 5});
        water->layer = LayerMask::NameToLayer("Water");
        wall = Box("wall", {0, 0, 10});
    }
    GameObject* water = nullptr;
    GameObject* wall = nullptr;
};

// One mask and what the ray should meet with it. The name also becomes the test's suffix, so it
// has to be unique and free of spaces or punctuation.
struct MaskCase {
    const char* name;
    uint32_t mask;
    const char* expectedHit;  // null: no hit
    float expectedDistance;
};

class RaycastMaskTests : public PhysicsQueryTests, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTests, HitsTheClosestColliderOnALayerOfTheMask) {
    const MaskCase& c = GetParam();
    RaycastHit hit;
    // The direction has length 2 on purpose. The distance must still come out as 4.5 in world
    // units, not 2.25, so the length of the direction must not matter.
    bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, Physics::kInfinity, c.mask);
    ASSERT_EQ(found, c.expectedHit != nullptr);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, c.mask), found);
    if (!found) return;
    EXPECT_EQ(hit.transform()->gameObject().name, c.expectedHit);
    EXPECT_EQ(hit.collider->gameObject().name, c.expectedHit);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The boxes carry a collider but no Rigidbody, so the hit has none to report.
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastMaskTests,
    ::testing::Values(MaskCase{"all", kAllLayers, "water", 4.5f},
                      MaskCase{"defaultOnly", LayerMask::GetMask({"Default"}), "wall", 9.5f},
                      MaskCase{"waterOnly", LayerMask::GetMask({"Water"}), "water", 4.5f},
                      MaskCase{"uiOnly", LayerMask::GetMask({"UI"}), nullptr, 0}),
    [](const ::testing::TestParamInfo<MaskCase>& param) { return std::string(param.param.name); });

// The water's near face is at 4.5: a ray of 4.4 ends just short of it and one of 4.6 just reaches
// in.
TEST_F(PhysicsQueryTests, MaxDistanceStopsTheRay) {
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
}

TEST_F(PhysicsQueryTests, LayerChangeIsPickedUp) {
    uint32_t defaultOnly = LayerMask::GetMask({"Default"});
    // Layer 0 is the one "Default" names. If the query still used the old layer, the ray would
    // pass the water and report the wall instead.
    water->layer = 0;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, defaultOnly));
    EXPECT_EQ(hit.transform(), &water->transform());
}

TEST_F(PhysicsQueryTests, RaycastAllListsEveryColliderNearestFirstAndHitsTriggers) {
    wall->GetComponent<BoxCollider>()->isTrigger = true;
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].transform(), &water->transform());
    EXPECT_EQ(hits[1].transform(), &wall->transform());
}

// Around z = 7.5 a radius of 3 covers 4.5 to 10.5 and touches both boxes. Their facing sides at
// 5.5 and 9.5 are 2 away, so a radius of 1 falls in the gap.
TEST_F(PhysicsQueryTests, OverlapSphereFindsCollidersOnTheMask) {
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 7.5f}, 3.0f).size(), 2u);
    std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 7.5f}, 3.0f, LayerMask::GetMask({"Water"}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), water);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 7.5f}, 1.0f).empty());
}

TEST_F(PhysicsQueryTests, ShapesFollowWorldScaleAndMoves) {
    GameObject* parent = GameObject::Create("parent");
    wall->transform().SetParent(&parent->transform());
    parent->transform().SetLocalScale({1, 1, 4});
    RaycastHit hit;
    // The mask leaves out the water box, which would otherwise stop the ray at 4.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask::GetMask({"Default"})));
    // The parent at the origin scales the wall's position too: centre 40, half depth 2.
    EXPECT_NEAR(hit.distance, 38.0f, 1e-3f);

    water->transform().SetPosition({0, 0, 2});  // a static collider follows its transform
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST_F(PhysicsQueryTests, IgnoredLayerPairsNeitherCollideNorTrigger) {
    int waterLayer = LayerMask::NameToLayer("Water");
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, waterLayer));
    Physics::IgnoreLayerCollision(0, waterLayer);
    // Asked with the layers swapped: the setting belongs to the pair, not to an order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(waterLayer, 0));

    water->GetComponent<BoxCollider>()->isTrigger = true;
    Rigidbody* mover = Body("mover", {0, 0, 0}, 1.0f, true);
    ContactRecorder* waterLog = Recorder(water);
    mover->transform().SetPosition({0, 0, 5});
    StepFrames(12);
    EXPECT_TRUE(waterLog->enters.empty());

    // The mover already stands inside the water box, so lifting the rule has to raise the enter
    // for a pair that overlaps without moving. It also puts the pair back as the test found it.
    Physics::IgnoreLayerCollision(0, waterLayer, false);
    StepFrames(6);
    EXPECT_EQ(waterLog->enters, std::vector<std::string>{"mover"});
}

TEST_F(PhysicsQueryTests, MeshColliderIsStaticLevelGeometry) {
    GameObject* ground = GameObject::Create("ground");
    auto* mesh = ground->AddComponent<MeshCollider>();
    // Two triangles form a 20 by 20 square in the object's own space. By the right-hand rule the
    // index order gives both a normal along +Y, towards the ray and the ball that come from above.
    mesh->SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    ground->transform().SetPosition({0, -20, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, -15, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform(), &ground->transform());
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);

    // The ball is a unit box, so it rests with its centre half a unit above the mesh: -20 + 0.5 =
    // -19.5. It drops 1.5 units, so two seconds leave time to settle.
    Rigidbody* ball = Body("ball", {0, -18, 0}, 1.0f, false, true);
    StepSeconds(2.0);
    EXPECT_NEAR(ball->transform().position().y, -19.5f, 0.1f) << "rests on the mesh";
}

// Direction 0 lays the capsule along x. Its height counts the round ends, so the extent there is 3
// / 2 = 1.5, while across it the radius of 0.5 remains.
TEST_F(PhysicsQueryTests, BoundsAreWorldBoxes) {
    auto* capsule = wall->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 3.0f;
    capsule->direction = 0;
    PhysicsBounds bounds = capsule->bounds();
    EXPECT_NEAR(bounds.extents.x, 1.5f, 1e-4f);
    EXPECT_NEAR(bounds.extents.y, 0.5f, 1e-4f);
    EXPECT_NEAR(bounds.center.z, 10.0f, 1e-4f);
    // This point is exactly the box's upper corner, so Contains has to count the border as inside.
    EXPECT_TRUE(wall->GetComponent<BoxCollider>()->bounds().Contains({0.5f, 0.5f, 10.5f}));
}

// Runs without the engine fixture and so registers the types itself.
TEST(PhysicsTypeTests, ComponentsAreCreatableByNameWithTheirFields) {
    RegisterPhysicsTypes();
    struct Expected {
        const char* type;
        std::vector<const char*> fields;
    };
    const Expected table[] = {
        {"Rigidbody", {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints"}},
        {"BoxCollider", {"isTrigger", "center", "size"}},
        {"SphereCollider", {"isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
        {"MeshCollider", {"isTrigger", "vertices", "triangles"}},
    };
    for (const Expected& e : table) {
        const TypeDesc* desc = TypeRegistry::Find(e.type);
        // Stops the test here, because the next lines go through the pointer; a field not found
        // below merely fails and lets the loop report the rest.
        ASSERT_NE(desc, nullptr) << e.type;
        ASSERT_TRUE(desc->create) << e.type;
        // The created object is handed over as a raw pointer, and the unique_ptr deletes it at the
        // end of each pass.
        std::unique_ptr<Object> instance(desc->create());
        EXPECT_NE(dynamic_cast<Component*>(instance.get()), nullptr);
        for (const char* field : e.fields)
            EXPECT_NE(desc->FindField(field), nullptr) << e.type << "." << field;
    }
}

}  // namespace
}  // namespace engine::testing
