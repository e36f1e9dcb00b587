/*
 * Checks how DataManager maps the player's progress to entries of a key-value store. The fixture
 * puts a fresh in-memory store behind PlayerPrefs and adds one DataManager to an otherwise empty
 * object. The tests then write on one side and read on the other, which pins both the value and
 * the exact key, with its "1" suffix. Direct reads pass -9 as the default, so a key that was never
 * written can't pass for a stored value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/PlayerPrefs.h"
#include "game/core/DataManager.h"
#include "game/player/TypeRemoteButton.h"
#include "tests/game/core/CoreTestSupport.h"
#include "tests/support/EngineTestContext.h"

namespace game::testing {
namespace {

class DataManagerTests : public engine::testing::EngineTestContext {
protected:
    DataManagerTests() {
        RegisterAllTypes();
        // The store goes in before the component is added, so whatever DataManager reads from its
        // creation on comes from this test's store.
        engine::PlayerPrefs::SetStore(store);
        data = engine::GameObject::Create("Game")->AddComponent<DataManager>();
    }
    ~DataManagerTests() override {
        // The scene references are static and outlive the objects of a test, so they are dropped
        // here along with the store.
        QVBehaviour::ClearSceneReferences();
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // Member initialisers run before the constructor body, so this store already exists when the
    // constructor hands it to PlayerPrefs.
    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
    DataManager* data = nullptr;
};

TEST_F(DataManagerTests, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(data->GetLevel(), 1);
    EXPECT_EQ(data->GetIndex(), 0);
    EXPECT_EQ(data->GetLastSkin(), "");
    EXPECT_EQ(data->GetLastUnlock(), 0);
    EXPECT_EQ(data->GetPseudo(), "Player");
    EXPECT_EQ(data->GetNumCharacter(), -1);
    EXPECT_FALSE(data->SaveButtonExist());
    EXPECT_FALSE(data->SaveindexExist());
    EXPECT_FALSE(data->SaveLastSkinExist());
    EXPECT_FALSE(data->GetBossReady());
    EXPECT_EQ(data->GetLevelBoss(), 0);
    EXPECT_EQ(data->GetNextBoss(), 0);
}

TEST_F(DataManagerTests, EveryKeyIsStoredUnderItsNameAndTheVersionSuffix) {
    data->SetIndex(3);
    data->SetLastSkin("SkinRobot");
    data->SetLastUnlock(2);
    data->AddLastUnlock();
    data->SetPseudo("Zed");
    data->SetNumCharacter(4);
    // The two flags combine to 6, and the set is stored as the decimal text "6", not as an
    // integer.
    data->SetButtonSave(TypeRemoteButton::Swap | TypeRemoteButton::Power);
    // The order matters: no boss is ready yet, so this moves the level from 1 to 2. After
    // SetBossReady(true) the same call would count a boss win and leave the level alone.
    data->NextLevel();
    data->SetBossReady(true);
    data->SetNextBoss(5);
    data->UnlockNumCharacter(7);

    EXPECT_EQ(store->GetInt("LASTINDEXPOWER1", -9), 3);
    EXPECT_EQ(store->GetString("LASTSKIN1", ""), "SkinRobot");
    EXPECT_EQ(store->GetInt("LAST_UNLOCK1", -9), 3);
    EXPECT_EQ(store->GetString("PSEUDO1", ""), "Zed");
    EXPECT_EQ(store->GetInt("NUMCHARACTER1", -9), 4);
    EXPECT_EQ(store->GetString("BUTTONUNLOCK1", ""), "6");
    EXPECT_EQ(store->GetInt("LEVEL1", -9), 2);
    EXPECT_EQ(store->GetInt("BossReady1", -9), 1) << "booleans as 1/0";
    EXPECT_EQ(store->GetInt("NextBoss1", -9), 5);
    // The character's number sits between the name and the suffix: "NUMCHARACTER" + "7" + "1". The
    // selected character above is the same name without a number.
    EXPECT_EQ(store->GetInt("NUMCHARACTER71", -9), 1);
    EXPECT_FALSE(store->HasKey("LEVEL")) << "never the bare key";

    EXPECT_TRUE(data->SaveButtonExist());
    EXPECT_EQ(data->GetButton(), TypeRemoteButton::Swap | TypeRemoteButton::Power);
    EXPECT_TRUE(data->SaveindexExist());
    EXPECT_TRUE(data->SaveLastSkinExist());
}

TEST_F(DataManagerTests, NextLevelAdvancesTheLevelOrTheBossCycle) {
    struct Row {
        const char* label;
        bool bossReady;
        int level, levelBoss;
        int result, levelAfter, levelBossAfter;
    };
    const Row rows[] = {
        {"normal win", false, 9, 0, 10, 10, 0},
        {"boss win keeps the level", true, 9, 0, 9, 9, 1},
        {"second boss", true, 17, 1, 17, 17, 2},
    };
    // The rows share one store, so each one rewrites all three inputs first. The result is the
    // level after the call, even for a boss: level 9 with a boss ready returns 9 while the boss
    // count goes from 0 to 1. The ready flag is used up either way.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        store->SetInt("LEVEL1", row.level);
        store->SetInt("LevelBoss1", row.levelBoss);
        data->SetBossReady(row.bossReady);
        EXPECT_EQ(data->NextLevel(), row.result);
        EXPECT_EQ(data->GetLevel(), row.levelAfter);
        EXPECT_EQ(data->GetLevelBoss(), row.levelBossAfter);
        EXPECT_FALSE(data->GetBossReady());
    }
}

TEST_F(DataManagerTests, PrevLevelStopsAtTheFirstLevel) {
    store->SetInt("LEVEL1", 3);
    EXPECT_EQ(data->PrevLevel(), 2);
    EXPECT_EQ(data->PrevLevel(), 1);
    EXPECT_EQ(data->PrevLevel(), 1);
    EXPECT_EQ(store->GetInt("LEVEL1", -9), 1);
}

TEST_F(DataManagerTests, OutOfRangeStoredValuesReadAsTheirFloor) {
    store->SetInt("LEVEL1", 0);
    store->SetInt("LevelBoss1", -3);
    EXPECT_EQ(data->GetLevel(), 1);
    EXPECT_EQ(data->GetLevelBoss(), 0);
    store->SetInt("LEVEL1", -5);
    EXPECT_EQ(data->NextLevel(), 2) << "counts on from the floor";
}

TEST_F(DataManagerTests, UnreadableButtonSetReadsAsAbsent) {
    // Each text is read twice but logged once, hence four errors for eight reads. "6x" shows that
    // a leading number is not enough: the whole text must parse.
    for (const char* text : {"six", "", "6x", "{}"}) {
        SCOPED_TRACE(text);
        store->SetString("BUTTONUNLOCK1", text);
        log.ExpectError("\"BUTTONUNLOCK\" is not a button set");
        EXPECT_FALSE(data->SaveButtonExist());
        EXPECT_FALSE(data->SaveButtonExist());
        log.VerifyNoUnexpectedErrors();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "is not a button set"), 4u)
        << "one line per unreadable value";
    // 65542 is 65536 + 6, so a high flag must survive the text form along with the low ones.
    store->SetString("BUTTONUNLOCK1", "65542");
    EXPECT_TRUE(data->SaveButtonExist());
    EXPECT_EQ(static_cast<int>(data->GetButton()), 65542);
}

TEST_F(DataManagerTests, CharacterZeroIsAlwaysUnlocked) {
    // Nothing unlocks character 0 here, yet after this query its key holds 1; character 2 stays
    // locked until it is unlocked explicitly.
    EXPECT_TRUE(data->IsUnlockNumCharacter(0));
    EXPECT_EQ(store->GetInt("NUMCHARACTER01", -9), 1);
    EXPECT_FALSE(data->IsUnlockNumCharacter(2));
    data->UnlockNumCharacter(2);
    EXPECT_TRUE(data->IsUnlockNumCharacter(2));
}

}  // namespace
}  // namespace game::testing
