// Behaviour every KeyValueStore shares, run against each implementation.
#include "engine/data/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/MemoryKeyValueStore.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "tests/engine/data/TempDir.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using namespace std::string_literals;

// One implementation under test. `name` becomes part of the generated test names, so it must be
// unique and made of characters GoogleTest accepts there. `make` receives the test's directory,
// which a store without files may ignore.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& dir)> make;
};

const StoreKind kStoreKinds[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<MemoryKeyValueStore>(); }},
    {"Sqlite", [](const std::filesystem::path& dir) { return std::make_unique<SqliteKeyValueStore>(dir); }},
};

// Gives each test a new store in its own directory. Members are destroyed in reverse order, so the
// store closes before its directory goes away and while the log is still being captured; keep
// `store` last.
class KeyValueStoreTests : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store = GetParam().make(dir.Path()); }

    testing::LogCapture log;
    testing::TempDir dir;
    std::unique_ptr<KeyValueStore> store;
};

// Bitwise equality: -0.0 and 0.0 compare equal with ==, but must not be confused.
bool SameBits(float a, float b) {
    // Compares the bytes, which also tells apart values that a numeric comparison treats as equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_P(KeyValueStoreTests, EachTypeReadsBackExactly) {
    // The limits of int catch a store that narrows the value or loses its sign.
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    // The smallest denormal and 0.1f expose a store that rounds, for example by writing too few
    // decimal digits.
    const float floats[] = {0.0f,    -0.0f,    1.5f,    -3.25e-7f,
                            FLT_MAX, -FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(),
                            0.1f};
    // The `s` suffix on the string with an inner NUL keeps the part after it; a plain literal
    // would be cut to "nul".
    const std::string strings[] = {"",
                                   "plain",
                                   "h\xC3\xA9llo \xE2\x98\x83 \xF0\x9F\x8E\xAE",
                                   "nul\0inside"s,
                                   std::string(100000, 'x'),
                                   "'); DROP TABLE prefs; --"};
    // Everything is written before anything is read, so a key that overwrote another one would
    // show up below.
    for (size_t i = 0; i < std::size(ints); ++i) ASSERT_TRUE(store->SetInt("i" + std::to_string(i), ints[i]));
    for (size_t i = 0; i < std::size(floats); ++i)
        ASSERT_TRUE(store->SetFloat("f" + std::to_string(i), floats[i]));
    for (size_t i = 0; i < std::size(strings); ++i)
        ASSERT_TRUE(store->SetString("s" + std::to_string(i), strings[i]));

    // The default of 42 is not among the stored numbers, so a failed lookup can't pass for a
    // correct read.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), ints[i]) << i;
    for (size_t i = 0; i < std::size(floats); ++i) {
        float read = store->GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_TRUE(SameBits(read, floats[i])) << i << ": " << read << " vs " << floats[i];
    }
    for (size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(store->GetString("s" + std::to_string(i), "default"), strings[i]) << i;
    }
}

TEST_P(KeyValueStoreTests, WrongTypeOrMissingKeyGivesTheDefault) {
    // The three values all stand for seven. A store that converted between types would return 7
    // below instead of the default.
    store->SetInt("int", 7);
    store->SetFloat("float", 7.0f);
    store->SetString("string", "7");

    EXPECT_EQ(store->GetFloat("int", -1.5f), -1.5f);
    EXPECT_EQ(store->GetString("int", "def"), "def");
    EXPECT_EQ(store->GetInt("float", -9), -9);
    EXPECT_EQ(store->GetString("float", "def"), "def");
    EXPECT_EQ(store->GetInt("string", -9), -9);
    EXPECT_EQ(store->GetFloat("string", -1.5f), -1.5f);

    EXPECT_EQ(store->GetInt("missing", -9), -9);
    EXPECT_EQ(store->GetFloat("missing", -1.5f), -1.5f);
    EXPECT_EQ(store->GetString("missing", "def"), "def");
    // Without a default argument, a missing key gives zero or an empty string.
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
}

// A key holds one value of one type. The old value must disappear with its type, so after
// SetString an int read gives the default -1 and not the earlier 3.
TEST_P(KeyValueStoreTests, SettingAnotherTypeReplacesTheValue) {
    store->SetInt("k", 3);
    store->SetString("k", "three");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "three");
    store->SetFloat("k", 3.0f);
    EXPECT_EQ(store->GetString("k", "none"), "none");
    EXPECT_EQ(store->GetFloat("k"), 3.0f);
    store->SetInt("k", 4);
    EXPECT_EQ(store->GetInt("k"), 4);
}

TEST_P(KeyValueStoreTests, HasKeyDeleteKeyAndDeleteAll) {
    EXPECT_FALSE(store->HasKey("a"));
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("c")) << "an empty string is still a value";

    EXPECT_TRUE(store->DeleteKey("a"));
    EXPECT_FALSE(store->HasKey("a"));
    // Reading with a default other than the stored 1 shows that the value is gone too, and not
    // just hidden from HasKey.
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_TRUE(store->DeleteKey("a")) << "deleting a missing key is not a failure";

    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    store->SetInt("a", 5);
    EXPECT_EQ(store->GetInt("a"), 5) << "the store keeps working after DeleteAll";
    EXPECT_TRUE(store->Save());
}

// Keys that would break a store building SQL text, or one comparing C strings.
const std::vector<std::string>& UnusualKeys() {
    // Keys with an inner NUL need the `s` suffix, or "a\0b" would shrink to "a" and duplicate
    // another entry. The entries must stay distinct, because the test expects a separate value for
    // each.
    static const std::vector<std::string> keys = {
        "",
        "a",
        "a\0b"s,
        "A",
        "'",
        "\"",
        "''",
        "'); DROP TABLE x; --",
        "'); DROP TABLE prefs; --",
        "key' OR '1'='1",
        "?1",
        "%",
        "_",
        "\\",
        "line\nbreak",
        "\xE9\x94\xAE",
        "\xF0\x9F\x94\x91",
        "\xFF\xFE not utf-8",
        std::string(5000, 'k'),
    };
    return keys;
}

TEST_P(KeyValueStoreTests, UnusualKeysAreStoredVerbatimAndKeptApart) {
    const auto& keys = UnusualKeys();
    // The value is the index plus 100, so a wrong read tells which key it was confused with: 101
    // always belongs to the key at index 1.
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(store->SetInt(keys[i], static_cast<int>(i) + 100)) << i;
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store->HasKey(keys[i])) << i;
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    }
    store->SetString("'); DROP TABLE x; --", "'); DROP TABLE x; --");
    EXPECT_EQ(store->GetString("'); DROP TABLE x; --"), "'); DROP TABLE x; --");
    // This key was never stored. A lookup that stopped at the NUL would take it for "a" and find a
    // value.
    EXPECT_FALSE(store->HasKey("a\0c"s));

    EXPECT_TRUE(store->DeleteKey("a\0b"s));
    EXPECT_TRUE(store->HasKey("a")) << "deleting a key must not touch a prefix of it";
    EXPECT_FALSE(store->HasKey("a\0b"s));
}

TEST_P(KeyValueStoreTests, NonFiniteFloatsAreRefusedAndChangeNothing) {
    const float refused[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    store->SetFloat("speed", 2.5f);
    // Tries each value on an existing key and on a new one: the first must keep 2.5 and the second
    // must not come into being.
    for (float value : refused) {
        log.ExpectError("non-finite float");
        EXPECT_FALSE(store->SetFloat("speed", value)) << value;
        EXPECT_FALSE(store->SetFloat("fresh", value)) << value;
        EXPECT_EQ(store->GetFloat("speed"), 2.5f) << value;
        EXPECT_FALSE(store->HasKey("fresh")) << value;
    }
    // The log is not cleared between rounds, so the count covers the whole loop: three refused
    // values give three errors naming "speed". Those for "fresh" don't match.
    EXPECT_EQ(log.Count(LogLevel::Error, "\"speed\""), std::size(refused)) << "the error names the key";
}

TEST_P(KeyValueStoreTests, ConcurrentWritersAndReadersLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kSetsPerThread = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop goes on changing it while the thread runs.
        threads.emplace_back([this, t] {
            for (int i = 0; i < kSetsPerThread; ++i) {
                std::string key = "t" + std::to_string(t) + "." + std::to_string(i);
                store->SetInt(key, i);
                store->GetInt(key);
                // All the threads read this key while the first one writes it, so reads and writes
                // of the same key overlap too.
                store->HasKey("t0.0");
            }
        });
    }
    // The values are checked only after the joins, when no writer is left. The 4 * 150 = 600 keys
    // are distinct, so a missing one means a lost write and not a legitimate overwrite.
    for (std::thread& thread : threads) thread.join();
    int wrong = 0;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kSetsPerThread; ++i) {
            if (store->GetInt("t" + std::to_string(t) + "." + std::to_string(i), -1) != i) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Runs the whole suite once per entry of the table. A further implementation needs just another
// entry there.
INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreTests, ::testing::ValuesIn(kStoreKinds),
                         [](const ::testing::TestParamInfo<StoreKind>& tested) {
                             // Puts the store's name at the end of the test name instead of an
                             // index, for example ".../Sqlite".
                             return std::string(tested.param.name);
                         });

}  // namespace
}  // namespace engine
