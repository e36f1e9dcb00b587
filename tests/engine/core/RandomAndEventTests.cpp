/*
 * Checks two independent helpers. The random tests cover the bounds of integer and float ranges,
 * given in either order, and the repeatability of a seed. The event tests cover listener order,
 * ownership by an object, and changes made to the list while a raise is running.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

TEST(RandomTests, IntRangeIncludesFirstBoundAndExcludesSecondInEitherOrder) {
    Random::InitState(42);
    struct Case {
        int a, b;
        std::set<int> expected;
    };
    const Case cases[] = {{1, 4, {1, 2, 3}}, {-3, -6, {-3, -4, -5}}, {50, 47, {50, 49, 48}}, {7, 7, {7}}};
    for (const auto& c : cases) {
        std::set<int> seen;
        // With at most three possible values, 2000 draws from a fixed seed show each of them, so
        // comparing sets catches both a missing value and a bound wrongly included.
        for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.a, c.b));
        EXPECT_EQ(seen, c.expected) << c.a << ".." << c.b;
    }
}

TEST(RandomTests, FloatRangeEndsAreItsBoundsExactly) {
    // pairs where a + (b - a) * 1 rounds a step past b in single precision
    const std::pair<float, float> ranges[] = {{13.7f, 5.6163f}, {0.1f, 1e7f + 0.3f}, {-3.3f, 0.7f}};
    for (auto [a, b] : ranges) {
        // Compared exactly, since even one rounding step past b would leave the range.
        EXPECT_EQ(Random::RangeAt(a, b, 1.f), b) << a << ".." << b;
        EXPECT_EQ(Random::RangeAt(a, b, 0.f), a);
    }
}

TEST(RandomTests, FloatValuesStayInClosedRangeAndSeedRepeats) {
    Random::InitState(7);
    std::vector<float> first;
    for (int i = 0; i < 1000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        float r = Random::Range(1.2f, 0.8f);
        ASSERT_GE(r, 0.8f);
        ASSERT_LE(r, 1.2f);
        first.push_back(v);
    }
    Random::InitState(7);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Random::value(), first[static_cast<size_t>(i)]);
        // Drawn and thrown away to keep this pass in step with the first, which took a range value
        // after each plain one.
        Random::Range(1.2f, 0.8f);
    }
}

class EventTests : public EngineTestContext {};

TEST_F(EventTests, ListenersRunInOrderAndDestroyedOwnersAreSkipped) {
    Event<int> event;
    std::vector<std::string> calls;
    GameObject* owner = GameObject::Create("owner");
    event.AddListener([&](int v) { calls.push_back(Str("a", v)); });
    event.AddListener([&](int v) { calls.push_back(Str("owned", v)); }, owner);
    ListenerId c = event.AddListener([&](int v) { calls.push_back(Str("c", v)); });
    event.Invoke(1);
    DestroyImmediate(owner);
    event.RemoveListener(c);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "owned1", "c1", "a2"}));
    // The listener of the destroyed owner no longer counts either; only the first remains.
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST_F(EventTests, ChangesDuringARaiseApplyToLaterListenersAndRaises) {
    Event<> event;
    std::vector<std::string> calls;
    ListenerId second = 0;
    event.AddListener([&] {
        calls.push_back("first");
        // The id is captured by reference because it is assigned only after this listener is
        // added. Removing it mid-raise silences a listener whose turn has not come, while the one
        // added here waits for a later raise.
        event.RemoveListener(second);
        event.AddListener([&] { calls.push_back("added"); });
    });
    second = event.AddListener([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    {
        auto sub = event.Subscribe([&] { calls.push_back("scoped"); });
        // Also drops the subscribed listener, so the handle then goes out of scope with nothing
        // left to remove.
        event.RemoveAllListeners();
        event.Invoke();
    }
    auto sub = event.Subscribe([&] { calls.push_back("scoped2"); });
    event.Invoke();
    sub.Reset();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "scoped2"}));
}

}  // namespace
}  // namespace engine::testing
