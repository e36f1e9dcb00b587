/*
 * Checks that a scene file becomes the active scene through SceneManager once DataScenes is
 * installed, that references between its roots resolve, and that one SceneAsset can be built
 * repeatedly. SetUp registers the component types, points Resources at the "good" fixtures and
 * installs the data scenes, and TearDown drops the cached assets. LoadScene only queues the
 * switch, so a frame has to be stepped before the new scene can be inspected.
 */
#include "engine/resources/DataScenes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneAsset.h"
#include "tests/engine/resources/TestTypes.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class SceneTests : public EngineTestContext {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Resources::SetRoot(FixtureRoot("good"));
        DataScenes::Install();
    }
    void TearDown() override { Resources::ClearCache(); }
};

TEST_F(SceneTests, LoadSceneBuildsTheDataSceneAtTheEndOfTheFrame) {
    GameObject::Create("Old");
    SceneManager::LoadScene("Level");
    // The one root here is still "Old". The Scene reference is fetched again after the step,
    // because the active scene changes there.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
    StepFrames(1);
    Scene& scene = SceneManager::GetActiveScene();
    EXPECT_EQ(scene.name, "Level");
    std::vector<std::string> names;
    for (GameObject* root : scene.GetRootGameObjects()) names.push_back(root->name);
    EXPECT_THAT(names, ::testing::ElementsAre("Manager", "Player", "Light"));

    GameObject* manager = GameObject::Find("Manager");
    GameObject* player = GameObject::Find("Player");
    ASSERT_TRUE(manager && player);
    auto* linker = manager->GetComponent<Linker>();
    // references across roots, by root name
    EXPECT_EQ(linker->object.get(), player);
    EXPECT_EQ(linker->transform.get(), player->transform().Find("Arm"));
    EXPECT_EQ(linker->enemy.get(), player->GetComponent<Enemy>());
    // an instanced template inside a scene keeps its own references and takes the pose
    EXPECT_EQ(player->GetComponent<Enemy>()->target.get(),
              &player->transform().Find("Arm/Gun")->gameObject());
    EXPECT_EQ(player->transform().position(), Vector3(0, 0, 5));
    EXPECT_FALSE(scene.GetRootGameObjects()[2]->activeSelf());
}

TEST_F(SceneTests, MissingSceneFileIsAnError) {
    log.ExpectError("missing resource 'Scenes/Nowhere'");
    SceneManager::LoadScene("Nowhere");
    StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(SceneTests, SceneFileIsRebuiltOnEveryLoad) {
    auto scene = Resources::Load<SceneAsset>("Scenes/Level");
    ASSERT_TRUE(scene);
    scene->Build();
    scene->Build();
    // Level has three roots and Build adds to the active scene without clearing it, so two builds
    // leave 6.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 6);
    // each build resolves into its own roots
    auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    // Roots 0 to 2 come from the first build and 3 to 5 from the second, so 3 is the second
    // Manager and 4 the second Player.
    EXPECT_EQ(roots[3]->GetComponent<Linker>()->object.get(), roots[4]);
}

}  // namespace
}  // namespace engine::testing
