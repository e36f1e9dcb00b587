#include "engine/resources/TemplateFields.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "tests/engine/resources/TestTypes.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class TemplateFieldsTests : public EngineTestContext {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Resources::SetRoot(FixtureRoot("good"));
    }
    void TearDown() override { Resources::ClearCache(); }
};

// A template's own values, and those of a template that instances it with an override, read
// as a copy would get them; references stay unresolved and no object is made.
TEST_F(TemplateFieldsTests, ReadsWhatACopyWouldGetWithoutBuildingOne) {
    struct Row {
        const char* path;
        int hp;
    };
    for (const Row& row : {Row{"Robots/Robot", 5}, Row{"Robots/BigRobot", 50}}) {
        SCOPED_TRACE(row.path);
        auto prefab = Resources::Load<Prefab>(row.path);
        ASSERT_TRUE(prefab);
        const size_t objectsBefore = FindObjectsOfType<Enemy>().size();
        Enemy read;
        ASSERT_TRUE(ReadTemplateFields(*prefab, read));
        EXPECT_EQ(read.hp, row.hp);
        EXPECT_FLOAT_EQ(read.speed, 1.5f);
        EXPECT_EQ(read.team, Team::Blue);
        EXPECT_EQ(read.tint, Color(1, 0, 0, 128 / 255.f));
        EXPECT_FALSE(read.target);
        EXPECT_EQ(FindObjectsOfType<Enemy>().size(), objectsBefore);
    }
}

TEST_F(TemplateFieldsTests, RootWithoutTheComponentReadsNothing) {
    auto prefab = Resources::Load<Prefab>("Robots/Robot");
    ASSERT_TRUE(prefab);
    Gun gun;  // the robot's guns sit on children, not on its root
    gun.damage = 7;
    EXPECT_FALSE(ReadTemplateFields(*prefab, gun));
    EXPECT_EQ(gun.damage, 7);
}

}  // namespace
}  // namespace engine::testing
