/*
 * Checks the static PlayerPrefs facade, which passes its operations on to one current store.
 * SetStore swaps that store for the whole process, so the fixture resets it around each test. With
 * no store set, the first use falls back to a store in memory and logs a single warning.
 */
#include "engine/data/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/data/MemoryKeyValueStore.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

class PlayerPrefsTests : public ::testing::Test {
protected:
    // Resetting before the test as well drops a store left behind by code outside this fixture, so
    // the fallback test starts with none.
    void SetUp() override { PlayerPrefs::SetStore(nullptr); }
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }

    testing::LogCapture log;
};

TEST_F(PlayerPrefsTests, OperationsReachTheCurrentStore) {
    auto first = std::make_shared<MemoryKeyValueStore>();
    PlayerPrefs::SetStore(first);
    EXPECT_EQ(PlayerPrefs::Store(), first);
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 10));
    EXPECT_TRUE(PlayerPrefs::SetFloat("volume", 0.5f));
    EXPECT_TRUE(PlayerPrefs::SetString("name", "ana"));
    // Reading from the store directly shows that the facade wrote through and didn't just remember
    // the value.
    EXPECT_EQ(first->GetInt("coins"), 10);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ana");
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    EXPECT_TRUE(PlayerPrefs::DeleteKey("coins"));
    EXPECT_FALSE(first->HasKey("coins"));
    EXPECT_TRUE(PlayerPrefs::Save());

    // `first` stays alive through the test's own pointer, so after the swap it can still be
    // checked for stray writes: DeleteAll must empty the second store and leave the first alone.
    auto second = std::make_shared<MemoryKeyValueStore>();
    PlayerPrefs::SetStore(second);
    EXPECT_FALSE(PlayerPrefs::HasKey("name")) << "a replaced store is no longer read";
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_FALSE(second->HasKey("coins"));
    EXPECT_TRUE(first->HasKey("name")) << "a replaced store is no longer written";
    EXPECT_EQ(log.Count(LogLevel::Warning, "no store set"), 0u);
}

TEST_F(PlayerPrefsTests, WithoutAStoreUsesMemoryAndWarnsOnce) {
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 4));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4);
    EXPECT_TRUE(PlayerPrefs::HasKey("coins"));
    auto fallback = PlayerPrefs::Store();
    ASSERT_NE(fallback, nullptr);
    // Asking again must return the same object; a new fallback per call would lose the coins set
    // above.
    EXPECT_EQ(PlayerPrefs::Store(), fallback);
    EXPECT_EQ(fallback->GetInt("coins"), 4);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no store set"), 1u);
}

TEST_F(PlayerPrefsTests, RefusedFloatIsReportedThroughTheFacade) {
    PlayerPrefs::SetStore(std::make_shared<MemoryKeyValueStore>());
    log.ExpectError("non-finite float");
    // The facade hands on the store's refusal as false, and the key must not exist afterwards.
    EXPECT_FALSE(PlayerPrefs::SetFloat("volume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

}  // namespace
}  // namespace engine
