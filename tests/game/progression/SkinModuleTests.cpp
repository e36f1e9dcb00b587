/*
 * Exercises the skin store on small fixture templates: its queries and saved keys, the random
 * draw, the rejection of unusable templates and the size of the menu grid. The fixture points the
 * global preferences at an in-memory store and the resources at the test folder, then Make builds
 * a module from a list of names. The static SkinModule queries go through the one current
 * instance, so a test that builds several modules destroys each before making the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/TypeRegistrations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/core/QVBehaviour.h"
#include "game/progression/SkinButton.h"
#include "game/progression/SkinMenu.h"
#include "game/progression/SkinModule.h"
#include "tests/support/EngineTestContext.h"

namespace game::testing {
namespace {

// Skin stores made from small skin templates (fixtures/Skins: SkinA..SkinE with keys A..E,
// SkinC sold in the store), without the game scene.
class SkinModuleTests : public engine::testing::EngineTestContext {
protected:
    // The store is shared with PlayerPrefs, so a test can read what the module saved or plant a
    // value behind its back. The cache is cleared after the root changes, otherwise a template
    // loaded from the former root could still be served.
    SkinModuleTests() : store(std::make_shared<engine::MemoryKeyValueStore>()) {
        engine::PlayerPrefs::SetStore(store);
        for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
        engine::Resources::SetRoot(TVR_PROGRESSION_FIXTURES);
        engine::Resources::ClearCache();
        QVBehaviour::ClearSceneReferences();
    }
    // Root, cache and scene references are process-wide, so they are reset here to keep the
    // fixture skins out of whichever test runs next.
    ~SkinModuleTests() override {
        engine::Resources::SetRoot(std::getenv("TVR_RESOURCES") ? std::getenv("TVR_RESOURCES") : "");
        engine::Resources::ClearCache();
        QVBehaviour::ClearSceneReferences();
    }

    SkinModule& Make(const std::vector<std::string>& names) {
        engine::GameObject* holder = engine::GameObject::Create("Skins");
        // The holder stays inactive until the list is filled, so that the module starts up with
        // all its skins; added to an active object, it could start with an empty list.
        holder->SetActive(false);
        auto* module = holder->AddComponent<SkinModule>();
        for (const std::string& n : names)
            module->skins.push_back(engine::Resources::Load<engine::Prefab>("Skins/" + n));
        holder->SetActive(true);
        EXPECT_EQ(SkinModule::Instance(), module);
        return *module;
    }

    std::shared_ptr<engine::MemoryKeyValueStore> store;
};

TEST_F(SkinModuleTests, QueriesFollowTheStoreAndTheFirstSkinIsAlwaysUnlocked) {
    Make({"SkinA", "SkinB", "SkinC", "SkinD"});
    // A's key is not its object name: the default current key is still the first skin's key
    EXPECT_EQ(SkinModule::GetCurrentSkinKey(), "A");
    EXPECT_EQ(SkinModule::GetSkin()->key, "A");
    EXPECT_TRUE(SkinModule::IsSkinUnlocked("B") == false);
    // A skin's unlock flag is saved under "SKIN" followed by its key, here "SKINA", while plain
    // "SKIN" holds the current key. The query was about B, yet it wrote A's flag.
    EXPECT_EQ(store->GetInt("SKINA", 0), 1) << "every unlock query marks the first skin";
    EXPECT_EQ(SkinModule::GetSkinUnlockedCount(), 1);
    EXPECT_EQ(SkinModule::GetFirstLockedSkin()->key, "B");

    std::vector<std::string> selected;
    SkinModule::AddListener([&](const Skin& s) { selected.push_back(s.key); });
    // Selecting a locked skin also unlocks it: D gets its flag, and the count rises from 1 to 2
    // with A and D.
    SkinModule::SetSkin("D");
    EXPECT_EQ(store->GetString("SKIN", ""), "D");
    EXPECT_EQ(store->GetInt("SKIND", 0), 1);
    EXPECT_EQ(selected, std::vector<std::string>{"D"});
    EXPECT_EQ(SkinModule::GetSkinUnlockedCount(), 2);

    // Written straight to the store, because this stands for a saved key that matches none of the
    // loaded skins.
    store->SetString("SKIN", "gone");
    EXPECT_EQ(SkinModule::GetSkin()->key, "A") << "an unknown current key falls back to the first skin";
}

// Uniform over the locked skins that are not sold in the store; none once only those are left.
TEST_F(SkinModuleTests, TheRandomDrawNeverGivesAStoreSkinOrAnUnlockedOne) {
    Make({"SkinA", "SkinB", "SkinC", "SkinD"});
    engine::Random::InitState(3);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 400; ++i) ++drawn[SkinModule::GetRandomLockedSkin()->key];
    // Checked before the counts below, since indexing the map with a key that was never drawn
    // would add it and change the size.
    EXPECT_EQ(drawn.size(), 2u);
    // A is unlocked and C is sold in the store, so B and D share 400 draws at about 200 each. The
    // standard deviation is 10, which puts 150 far outside chance, and the fixed seed makes the
    // counts repeatable.
    EXPECT_GT(drawn["B"], 150);
    EXPECT_GT(drawn["D"], 150);
    SkinModule::UnlockSkin("B");
    EXPECT_EQ(SkinModule::GetRandomLockedSkin()->key, "D");
    SkinModule::UnlockSkin("D");
    EXPECT_EQ(SkinModule::GetRandomLockedSkin(), nullptr);
    // Unlike the random draw, this query does not skip store skins, so C is still found when the
    // draw has nothing left to give.
    EXPECT_EQ(SkinModule::GetFirstLockedSkin()->key, "C");
}

TEST_F(SkinModuleTests, SkinsWithoutAUsableKeyOrWithoutSkinAreLeftOutWithAnError) {
    // The errors are logged while Make builds the module, so they have to be announced before it
    // runs.
    log.ExpectError("has an empty key");
    log.ExpectError("the key of an earlier skin, 'A'");
    log.ExpectError("has no Skin on its root");
    SkinModule& module = Make({"SkinA", "SkinNoKey", "SkinAgainA", "Plain", "SkinB"});
    ASSERT_EQ(module.records().size(), 2u);
    EXPECT_EQ(module.records()[0]->key, "A");
    // Records close up over rejected skins: SkinB is fifth in the list but second here, so an
    // index into one list does not fit the other.
    EXPECT_EQ(module.records()[1]->key, "B");
    EXPECT_EQ(module.records()[1]->objectName(), "SkinB");
    EXPECT_EQ(module.records()[1]->skinTemplate()->path(), "Skins/SkinB");
}

// Two columns of 355-unit rows, the grid's top edge kept at its anchor.
TEST_F(SkinModuleTests, TheMenuGridHasARowPerTwoSkins) {
    struct Row {
        int skins;
        float height;
    };
    const std::vector<std::string> all = {"SkinA", "SkinB", "SkinC", "SkinD", "SkinE"};
    // The height is the number of skins halved and rounded up, times 355: 5 skins need 3 rows and
    // 1065 units, 4 need 2 rows and 710, and a single skin still takes a full row.
    for (const Row& row : {Row{5, 1065}, Row{4, 710}, Row{1, 355}}) {
        SCOPED_TRACE(row.skins);
        Make({all.begin(), all.begin() + row.skins});
        engine::GameObject* menu =
            engine::Instantiate(engine::Resources::Load<engine::Prefab>("Menus/SkinGrid"));
        ASSERT_NE(menu, nullptr);
        StepFrames(1);
        auto* grid = menu->transform().Find("Content")->gameObject().GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(grid->sizeDelta().y, row.height);
        // The grid is moved down by half its height, so 1065 units give -532.5; a taller grid
        // grows downwards only.
        EXPECT_FLOAT_EQ(grid->anchoredPosition().y, -row.height / 2);
        EXPECT_FLOAT_EQ(grid->anchoredPosition().x, 12);
        EXPECT_EQ(menu->GetComponent<SkinMenu>()->skinsBtn().size(), static_cast<size_t>(row.skins));
        EXPECT_FALSE(menu->activeSelf()) << "built, then hidden";
        // The old module must be gone before the next pass, as Make expects its own to be the
        // instance. The frame step afterwards lets the destruction take effect, and the assertion
        // confirms it.
        engine::Destroy(&SkinModule::Instance()->gameObject());
        engine::Destroy(menu);
        StepFrames(1);
        ASSERT_EQ(SkinModule::Instance(), nullptr);
    }
}

}  // namespace
}  // namespace game::testing
