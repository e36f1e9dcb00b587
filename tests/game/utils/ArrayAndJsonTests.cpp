/*
 * Checks the array helpers and the JSON array conversion on small fixed inputs. The shuffle tests
 * rest on the engine's global random generator: they seed it, run the helper, and compare the
 * result or the generator's next draw. The component filter needs live game objects and so runs in
 * an engine context, while the other tests use plain values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/graphics/Camera.h"
#include "game/utils/JsonUtilityArray.h"
#include "game/utils/QvArrayExtensions.h"
#include "tests/support/EngineTestContext.h"

namespace game {
namespace {

// The values 0 to 8 equal their own indices, which lets the seed loop below use a shuffled value
// directly as an index.
std::vector<int> Nine() {
    std::vector<int> v(9);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(QvArrayExtensions, RandomSelfShufflesInPlaceFromTheSeededGenerator) {
    engine::Random::InitState(42);
    std::vector<int> a = Nine();
    // Comparing the buffer address before and after shows that the elements were moved within the
    // same storage, not written to a new vector that was then assigned back.
    const int* storage = a.data();
    std::vector<int>& same = QvArrayExtensions::RandomSelf(a);
    EXPECT_EQ(&same, &a);
    EXPECT_EQ(a.data(), storage);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Nine()) << "a permutation of the nine values";

    // The same seed gives the same order; the draws are the engine's, not a private generator's.
    engine::Random::InitState(42);
    std::vector<int> b = Nine();
    QvArrayExtensions::RandomSelf(b);
    EXPECT_EQ(a, b);

    // Over many seeds every value lands in the first slot: the shuffle reaches all positions.
    std::vector<bool> seenFirst(9, false);
    // The 199 seeds are fixed, so the outcome is the same on every run and cannot fail by chance.
    for (uint64_t seed = 1; seed < 200; ++seed) {
        engine::Random::InitState(seed);
        std::vector<int> c = Nine();
        seenFirst[static_cast<size_t>(QvArrayExtensions::RandomSelf(c)[0])] = true;
    }
    EXPECT_TRUE(std::all_of(seenFirst.begin(), seenFirst.end(), [](bool s) { return s; }));
}

TEST(QvArrayExtensions, ShortArraysDrawNothing) {
    // The elements of a braced list are const, so v is taken by value to give the shuffle
    // something it may modify.
    for (std::vector<int> v : {std::vector<int>{}, std::vector<int>{5}}) {
        engine::Random::InitState(9);
        const std::vector<int> before = v;
        QvArrayExtensions::RandomSelf(v);
        EXPECT_EQ(v, before);
        // If the shuffle had drawn a number, this would be the second value of seed 9's sequence
        // and would be compared with the first one, taken after reseeding.
        const uint32_t next = engine::Random::NextUInt();
        engine::Random::InitState(9);
        EXPECT_EQ(next, engine::Random::NextUInt()) << "no draw was taken for size " << before.size();
    }
}

TEST(QvArrayExtensions, RandomCopiesAndLeavesItsInputAlone) {
    engine::Random::InitState(3);
    const std::vector<int> input = Nine();
    std::vector<int> copy = QvArrayExtensions::Random(input);
    EXPECT_EQ(input, Nine());
    std::sort(copy.begin(), copy.end());
    EXPECT_EQ(copy, Nine());
}

TEST(QvArrayExtensions, RemoveAt) {
    const std::vector<std::string> abc{"a", "b", "c"};
    struct Row {
        size_t index;
        std::vector<std::string> expected;
    };
    // Covers the first, middle and last index of three elements.
    for (const Row& row : {Row{0, {"b", "c"}}, Row{1, {"a", "c"}}, Row{2, {"a", "b"}}}) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(QvArrayExtensions::RemoveAt(abc, row.index), row.expected);
    }
    EXPECT_EQ(abc.size(), 3u);
}

class RemoveDisableTest : public engine::testing::EngineTestContext {};

TEST_F(RemoveDisableTest, KeepsEnabledComponentsInOrder) {
    std::vector<engine::Camera*> all;
    for (const char* name : {"a", "b", "c", "d"}) {
        engine::GameObject* o = engine::GameObject::Create(name);
        all.push_back(o->AddComponent<engine::Camera>());
    }
    // One disabled component lies between enabled ones and one is at the end, so the result must
    // close the gap and keep a before c.
    all[1]->SetEnabled(false);
    all[3]->SetEnabled(false);
    const auto kept = QvArrayExtensions::RemoveDisable(all);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], all[0]);
    EXPECT_EQ(kept[1], all[2]);
}

TEST(JsonUtilityArray, ArraysRoundTripWithoutTheWrapper) {
    EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<int>{1, 2}), "[1,2]");
    EXPECT_EQ(JsonUtilityArray::FromJson<int>("[1,2]"), (std::vector<int>{1, 2}));
    EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<int>{}), "[]");
    EXPECT_TRUE(JsonUtilityArray::FromJson<int>("[]").empty());
    // An escaped quote, a comma inside a string and an empty string would each break a conversion
    // that merely joined and split on commas.
    const std::vector<std::string> words{"a\"b", "c,d", ""};
    EXPECT_EQ(JsonUtilityArray::FromJson<std::string>(JsonUtilityArray::ToJson(words)), words);
    // Text that is not an array of the element type is refused by the parser.
    EXPECT_ANY_THROW(JsonUtilityArray::FromJson<int>("{\"x\":1}"));
    // The refused inputs are an object in place of an array, an array that is cut off, and an
    // element of the wrong type.
    EXPECT_ANY_THROW(JsonUtilityArray::FromJson<int>("[1,"));
    EXPECT_ANY_THROW(JsonUtilityArray::FromJson<int>("[\"one\"]"));
}

}  // namespace
}  // namespace game
