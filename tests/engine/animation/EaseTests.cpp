/*
 * Checks the easing curves as plain functions of a time from 0 to 1, with no engine context. One
 * parameterised suite holds the listed eases to the same end values and to a name that parses back
 * to the same ease. The remaining tests look at shape: the highest and lowest values a curve
 * reaches, and known values in between.
 */
#include "engine/animation/Ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::testing {
namespace {

// The list is kept by hand: an ease missing from it is not covered by the endpoint suite.
const std::vector<Ease> kAllEases = {
    Ease::Linear,       Ease::InSine,    Ease::OutSine,   Ease::InOutSine,   Ease::InQuad,
    Ease::OutQuad,      Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,    Ease::InOutCubic,
    Ease::InBack,       Ease::OutBack,   Ease::InOutBack, Ease::InElastic,   Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce, Ease::InOutBounce,
};

class EaseEndpoints : public ::testing::TestWithParam<Ease> {};

// The ends are compared exactly because tweens are expected to land on their end value exactly,
// not nearly.
TEST_P(EaseEndpoints, MapsZeroToZeroAndOneToOneExactly) {
    const Ease e = GetParam();
    EXPECT_EQ(EvaluateEase(e, 0.f), 0.f) << EaseName(e);
    EXPECT_EQ(EvaluateEase(e, 1.f), 1.f) << EaseName(e);
    // outside [0, 1] the curve holds its ends
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0.f) << EaseName(e);
    EXPECT_EQ(EvaluateEase(e, 2.f), 1.f) << EaseName(e);
    // continuous near the ends: no jump into the first or out of the last step
    EXPECT_NEAR(EvaluateEase(e, 1e-4f), 0.f, 0.01f) << EaseName(e);
    EXPECT_NEAR(EvaluateEase(e, 1 - 1e-4f), 1.f, 0.01f) << EaseName(e);
    Ease parsed;
    ASSERT_TRUE(ParseEase(EaseName(e), parsed));
    EXPECT_EQ(parsed, e);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseEndpoints, ::testing::ValuesIn(kAllEases),
                         [](const auto& param) { return std::string(EaseName(param.param)); });

// Samples 1001 evenly spaced points, both ends included, and returns the largest or smallest
// value. A peak between two samples is missed by a little, which the 0.002 tolerance of the
// callers allows for.
float Extreme(Ease e, bool max) {
    float best = max ? -1e9f : 1e9f;
    for (int i = 0; i <= 1000; ++i) {
        float v = EvaluateEase(e, static_cast<float>(i) / 1000.f);
        best = max ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

TEST(EaseShapes, BackAndElasticLeaveTheUnitRangeOthersStayInside) {
    // OutBack with overshoot 1.70158 peaks about 10% past the end
    EXPECT_NEAR(Extreme(Ease::OutBack, true), 1.0999f, 0.002f);
    EXPECT_NEAR(Extreme(Ease::InBack, false), -0.0999f, 0.002f);
    EXPECT_GT(Extreme(Ease::OutElastic, true), 1.f);
    EXPECT_LT(Extreme(Ease::InElastic, false), 0.f);
    for (Ease e :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutSine, Ease::OutBounce, Ease::InOutCubic}) {
        EXPECT_GE(Extreme(e, false), 0.f) << EaseName(e);
        EXPECT_LE(Extreme(e, true), 1.f) << EaseName(e);
    }
}

// The values follow from the formulas: InOutQuad at 0.25 is 2 x 0.25 x 0.25 = 0.125, and OutCubic
// at 0.5 is 1 - 0.125 = 0.875.
TEST(EaseShapes, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    Ease unused;
    EXPECT_FALSE(ParseEase("OutWobble", unused));
}

}  // namespace
}  // namespace engine::testing
