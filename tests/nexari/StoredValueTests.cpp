// Stored values that are large or hostile: reading them stays linear, and numbers a field
// cannot hold are refused like any other unreadable value.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nexari/Dictionary.h"
#include "nexari/abstracts/ADataManager.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {

// A key that counts how often the dictionary compares or hashes it.
struct CountedKey {
    int value = 0;
    // One counter shared by all keys, so it also sees the work done on copies inside the
    // dictionary. The test resets it before measuring.
    static inline long long operations = 0;
    friend bool operator==(const CountedKey& a, const CountedKey& b) {
        ++operations;
        return a.value == b.value;
    }
};

}  // namespace nexari::testing

// The specialization has to be declared before a dictionary with this key is first used, which is
// why the test namespace is closed above and opened again below.
template <>
struct std::hash<nexari::testing::CountedKey> {
    size_t operator()(const nexari::testing::CountedKey& k) const {
        ++nexari::testing::CountedKey::operations;
        return std::hash<int>()(k.value);
    }
};

namespace nexari::testing {
namespace {

using D = ADataManager;

class StoredValueTests : public FrameworkTestContext {};

TEST_F(StoredValueTests, DictionaryWorkGrowsLinearlyWithItsSize) {
    constexpr int kKeys = 20000;
    Dictionary<CountedKey, int> d;
    CountedKey::operations = 0;
    for (int i = 0; i < kKeys; ++i) d[CountedKey{i}] = i;
    for (int i = 0; i < kKeys; ++i) d[CountedKey{i}] += 1;  // a repeated key, as a stored list may hold
    for (int i = 0; i < kKeys; ++i) ASSERT_TRUE(d.ContainsKey(CountedKey{i}));
    // Three passes make 60000 lookups, and the limit is 200000 comparisons and hashes, a little
    // over three per lookup. Scanning the entries would take about 200 million in a single pass.
    EXPECT_LT(CountedKey::operations, 10LL * kKeys) << "a search through the entries per key is quadratic";
    EXPECT_EQ(d.Count(), static_cast<size_t>(kKeys));
    // The last key was given 19999 in the first pass and 1 more in the second, which makes 20000.
    EXPECT_EQ(*d.Find(CountedKey{kKeys - 1}), kKeys);
    // order and lookups survive removals
    EXPECT_TRUE(d.Remove(CountedKey{0}));
    EXPECT_FALSE(d.Remove(CountedKey{0}));
    EXPECT_EQ(d.begin()->first.value, 1);
    // Taking out the first entry moves the others up in the order, so the last key must still be
    // found with its own value.
    EXPECT_EQ(*d.Find(CountedKey{kKeys - 1}), kKeys);
    d[CountedKey{0}] = 5;
    EXPECT_EQ((d.end() - 1)->first.value, 0) << "a key added again goes last";
}

TEST_F(StoredValueTests, LargeStoredDictionariesReadBackWholeInOrder) {
    constexpr int kKeys = 50000;
    Dictionary<std::string, double> d;
    // 7919 shares no factor with 50000, so i * 7919 % 50000 reaches each number once: k0, k7919,
    // k15838 and so on. The keys arrive scattered, and a reader that sorted them would not restore
    // this order.
    for (int i = 0; i < kKeys; ++i) d["k" + std::to_string((i * 7919) % kKeys)] = i * 0.5;
    D::SetDictionary("BIG", d);
    EXPECT_EQ((D::GetDictionary<std::string, double>("BIG")), d);
    D::SetObject("BIGOBJ", d);
    EXPECT_EQ((D::GetObject<Dictionary<std::string, double>>("BIGOBJ")), d);
}

TEST_F(StoredValueTests, RepeatedMembersKeepTheirFirstPlaceAndLastValue) {
    // \"a\" comes first and is repeated after \"b\". The entry keeps its place at the front and
    // takes the last value, 3.
    store->SetString("OBJ1", R"({"a": 1, "b": 2, "a": 3})");
    auto d = D::GetObject<Dictionary<std::string, double>>("OBJ");
    ASSERT_EQ(d.Count(), 2u);
    EXPECT_EQ(d.begin()->first, "a");
    EXPECT_EQ(*d.Find("a"), 3);
}

// Each stored text reads as its type's default with one error line naming the key.
struct Unreadable {
    // Becomes the name of the test case, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    std::string text;
    // Does the read itself with the type under test and returns true if the result is the default.
    // Each row can so use its own element type.
    std::function<bool()> readsDefault;
};

class UnreadableStoredValueTests : public StoredValueTests,
                                   public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableStoredValueTests, GivesTheDefaultAndOneErrorLine) {
    // Stored under \"V1\" because the rows read the key \"V\" and the accessor adds the suffix.
    store->SetString("V1", GetParam().text);
    log.ExpectError("stored value of V1 could not be read");
    EXPECT_TRUE(GetParam().readsDefault());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// The int rows lie just outside the range, at 2147483648 and -2147483649, or are not whole. One
// bad element spoils the whole list: [1, 1e10] reads as empty and does not keep the 1. The last
// row nests 100000 brackets, which must end in the same error line and not exhaust the stack of a
// recursive reader.
INSTANTIATE_TEST_SUITE_P(
    Values, UnreadableStoredValueTests,
    ::testing::Values(
        Unreadable{"IntBeyondIntAsFloat", "[1, 1e10]", [] { return D::GetArray<int>("V").empty(); }},
        Unreadable{"IntBeyondInt", "[2147483648]", [] { return D::GetArray<int>("V").empty(); }},
        Unreadable{"IntBelowInt", "[-2147483649]", [] { return D::GetArray<int>("V").empty(); }},
        Unreadable{"FractionAsInt", "[1.5]", [] { return D::GetArray<int>("V").empty(); }},
        Unreadable{"NegativeAsUnsigned", "[-1]", [] { return D::GetArray<unsigned>("V").empty(); }},
        Unreadable{"DoubleBeyondFloat", "[1e300]", [] { return D::GetArray<float>("V").empty(); }},
        Unreadable{"DictionaryValueBeyondInt", R"([{"Item1": "a", "Item2": 1e10}])",
                   [] { return D::GetDictionary<std::string, int>("V").empty(); }},
        Unreadable{"NotAList", R"({"Item1": "a"})",
                   [] { return D::GetDictionary<std::string, int>("V").empty(); }},
        Unreadable{"NestedTooDeep", std::string(100000, '[') + std::string(100000, ']'),
                   [] { return D::GetArray<int>("V").empty(); }}),
    [](const ::testing::TestParamInfo<Unreadable>& row) { return std::string(row.param.label); });

TEST_F(StoredValueTests, NumbersAtTheEdgesOfTheirTypeStillRead) {
    store->SetString("V1", "[2147483647, -2147483648, 2147483647.0, 3.4e38]");
    // The first three numbers fit an int, but the fourth does not, so the whole list is given up.
    EXPECT_EQ(D::GetArray<int>("V").size(), 0u) << "3.4e38 is no int";
    log.ExpectError("could not be read");
    store->SetString("W1", "[2147483647, -2147483648, 2147483647.0]");
    // 2147483647.0 is written as a fraction but has a whole value within range, so it is accepted
    // as an int.
    EXPECT_EQ(D::GetArray<int>("W"), (std::vector<int>{2147483647, -2147483648, 2147483647}));
    // 3.4e38 lies just under the largest float, about 3.4028e38, so both signs are still read.
    store->SetString("F1", "[3.4e38, -3.4e38, 0.5]");
    EXPECT_EQ(D::GetArray<float>("F"), (std::vector<float>{3.4e38f, -3.4e38f, 0.5f}));
}

}  // namespace
}  // namespace nexari::testing
