/*
 * Feeds the catalogue a temporary set of map files and an in-memory store, then checks which map,
 * boss icon or table entry it hands back. The fixture installs the store first, adds both
 * components to an inactive root, and activates the root only after the counts are set. Next()
 * asks for the map that is due and Win() forgets the remembered maps and advances the progress, so
 * calling Next() twice without Win() plays the part of a lost level. Tests jump to a given level
 * by writing the store's keys directly, before they ask for a map.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/PlayerPrefs.h"
#include "game/core/DataManager.h"
#include "game/core/ResourcesManager.h"
#include "game/player/TypeRemoteButton.h"
#include "tests/game/core/CoreTestSupport.h"
#include "tests/support/EngineTestContext.h"

namespace game::testing {
namespace {

// A catalogue of 12 normal maps (the first 3 only in order) and 5 boss maps, each a
// template whose root is named after its path.
class ResourcesManagerTests : public engine::testing::EngineTestContext {
protected:
    ResourcesManagerTests() : files("catalogue") {
        RegisterAllTypes();
        // Default member initialisers run before this body, so the store already exists when it is
        // installed here.
        engine::PlayerPrefs::SetStore(store);
        for (int i = 0; i < 12; ++i)
            files.WriteMap("Maps/Map" + std::to_string(i), "Map" + std::to_string(i));
        for (int i = 0; i < 5; ++i)
            files.WriteMap("MapsBoss/MapBoss" + std::to_string(i), "MapBoss" + std::to_string(i));
        const std::filesystem::path icons = std::filesystem::path(TVR_SOURCE_DIR) / "resources/BossIcons";
        for (const char* icon : {"BossIcon2", "BossIconRandom"})
            files.Copy(icons / (std::string(icon) + ".png"), std::string("BossIcons/") + icon + ".png");

        // The root stays inactive until the counts below are set, so whatever the components do on
        // activation finds a complete catalogue size.
        engine::GameObject* root = engine::GameObject::Create("Game");
        root->SetActive(false);
        data = root->AddComponent<DataManager>();
        resources = root->AddComponent<ResourcesManager>();
        resources->numberMaps = 12;
        resources->numberMapsBoss = 5;
        resources->ignoreFirstMapRandom = 3;
        root->SetActive(true);
    }
    // Scene references and the preferences store are static and outlive the fixture; left in
    // place, they would carry this test's state into the next one.
    ~ResourcesManagerTests() override {
        QVBehaviour::ClearSceneReferences();
        engine::PlayerPrefs::SetStore(nullptr);
    }

    std::string Next() {
        auto map = resources->GetMap();
        return map ? map->path() : "(none)";
    }
    // Both remembered maps must be dropped, otherwise GetMap() would return the old choice again.
    // NextLevel() decides which progress moves: after a boss win the normal level stays where it
    // was.
    void Win() {
        resources->SetMapLast(nullptr);
        resources->SetMapLastBoss(nullptr);
        data->NextLevel();
    }

    TempResources files;
    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
    DataManager* data = nullptr;
    ResourcesManager* resources = nullptr;
};

TEST_F(ResourcesManagerTests, NormalMapsPlayInLevelOrderThenAtRandomPastTheFirstOnes) {
    // Levels count from 1 and maps from 0: level 1 gives Map0 and level 12 gives Map11. The
    // twelfth Win() leads to level 13, past the catalogue, where the random draw begins.
    for (int level = 1; level <= 12; ++level) {
        EXPECT_EQ(Next(), "Maps/Map" + std::to_string(level - 1)) << "level " << level;
        Win();
    }
    // A fixed seed makes the draws the same on each run.
    engine::Random::InitState(7);
    std::set<std::string> seen;
    for (int win = 0; win < 60; ++win) {
        const std::string map = Next();
        // "Maps/Map" has 8 characters, so "Maps/Map7" leaves "7". The "(none)" of a missing map is
        // shorter than that, so substr throws and the test fails.
        const int index = std::stoi(map.substr(std::string("Maps/Map").size()));
        EXPECT_GE(index, 3) << map;
        EXPECT_LE(index, 11) << map;
        EXPECT_EQ(Next(), map) << "a lost level replays the same random map";
        seen.insert(map);
        Win();
    }
    // Nine maps can be drawn, 3 to 11. Sixty wins must show at least five of them; a choice that
    // was never redrawn would show one.
    EXPECT_GT(seen.size(), 4u) << "drawn anew after each win";
}

TEST_F(ResourcesManagerTests, BossMapIsDueWhenReadyAndKeptUntilWon) {
    data->SetBossReady(true);
    // The boss level is used directly as an index, so 2 means MapBoss2, while normal level 4 means
    // Map3.
    store->SetInt("LevelBoss1", 2);
    store->SetInt("LEVEL1", 4);
    EXPECT_EQ(Next(), "MapsBoss/MapBoss2");
    EXPECT_EQ(resources->GetBossIcon().name, "BossIcons/BossIcon2");
    EXPECT_EQ(resources->mapLast(), nullptr) << "the boss map leaves the normal choice alone";
    EXPECT_EQ(Next(), "MapsBoss/MapBoss2") << "lost and retried";
    Win();
    EXPECT_EQ(Next(), "Maps/Map3") << "back to the normal maps at the unchanged level";
}

TEST_F(ResourcesManagerTests, BossMapsPastTheCatalogueAreDrawnAndRememberedUntilAWin) {
    engine::Random::InitState(3);
    // Boss maps run from 0 to 4, so 5 is the first value past the catalogue.
    store->SetInt("LevelBoss1", 5);
    data->SetBossReady(true);
    EXPECT_EQ(resources->GetBossIcon().name, "BossIcons/BossIconRandom");
    const std::string first = Next();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    ASSERT_EQ(first.rfind("MapsBoss/MapBoss", 0), 0u) << first;
    EXPECT_EQ(Next(), first) << "a lost random boss map is the same one again";
}

TEST_F(ResourcesManagerTests, MissingTemplateFallsBackToTheFirstMap) {
    // The count still says 12, so level 2 selects index 1 and the failure shows only when the file
    // is loaded.
    std::filesystem::remove(files.dir() / "Maps/Map1.json");
    store->SetInt("LEVEL1", 2);
    log.ExpectError("\"Maps/Map1\" cannot be loaded");
    EXPECT_EQ(Next(), "Maps/Map0");
}

TEST_F(ResourcesManagerTests, PowerIconsAreIndexedByButtonPositionFromPower) {
    struct Row {
        TypeRemoteButton button;
        int index;
    };
    // The rows take both ends of the 14 slots, 0 and 13, and some between, so a shift in the
    // button order shows up.
    const Row rows[] = {{TypeRemoteButton::Power, 0}, {TypeRemoteButton::Plus, 1},
                        {TypeRemoteButton::One, 4},   {TypeRemoteButton::Three, 6},
                        {TypeRemoteButton::Four, 7},  {TypeRemoteButton::Bonus, 13}};
    for (const Row& row : rows) {
        resources->newPowersIcon.clear();
        // Each icon is named after its slot, so the returned name tells which index was read.
        for (int i = 0; i < 14; ++i)
            resources->newPowersIcon.emplace_back("icon" + std::to_string(i), 1.f, 1.f);
        EXPECT_EQ(ResourcesManager::NewPowerIconIndex(row.button), row.index);
        EXPECT_EQ(resources->GetNewPowerIcon(row.button).name, "icon" + std::to_string(row.index));
    }
}

TEST_F(ResourcesManagerTests, AnEmptyTableIsReportedOnTheFirstFrame) {
    // The fixture's catalogue has maps but no faces, colours or skins.
    log.ExpectError("the catalogue has no robot face");
    log.ExpectError("the catalogue has no robot colour");
    log.ExpectError("the catalogue has no skin");
    StepFrames(1);
    // Three errors in total means one report for each empty table.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the catalogue has no"), 3u);
}

TEST_F(ResourcesManagerTests, TableReadsClampTheirIndex) {
    resources->colors = {engine::Color::Red(), engine::Color::Black()};
    // With two colours, -1 is raised to index 0 and 9 is lowered to index 1. An empty table has no
    // index to clamp to, hence the null face below.
    EXPECT_EQ(resources->ColorAt(-1), engine::Color::Red());
    EXPECT_EQ(resources->ColorAt(9), engine::Color::Black());
    EXPECT_EQ(resources->FaceAt(0), nullptr) << "an empty table gives nothing";
}

}  // namespace
}  // namespace game::testing
