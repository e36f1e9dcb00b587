/*
 * Checks the volume AudioRolloff gives at a distance for its logarithmic, linear and custom curve
 * modes. Shared rolloff constants are paired with a distance and an expected volume in one table,
 * which a single parameterised test evaluates. The table also fixes the edges: past the maximum,
 * outside the curve's keys, no keys, negative and NaN distances.
 */
#include "engine/audio/AudioRolloff.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct RolloffCase {
    const char* label;
    AudioRolloff rolloff;
    float distance;
    float volume;
};

void PrintTo(const RolloffCase& c, std::ostream* os) {
    *os << c.label;
}

class AudioRolloffTests : public ::testing::TestWithParam<RolloffCase> {};

TEST_P(AudioRolloffTests, VolumeAtDistance) {
    const RolloffCase& c = GetParam();
    EXPECT_NEAR(c.rolloff.Evaluate(c.distance), c.volume, 1e-6f);
}

// Logarithmic volume is minimum / distance, held flat outside the range: 1 / 4 = 0.25 at 4, and 1
// / 10 from 10 onwards.
const AudioRolloff kLog{RolloffMode::Logarithmic, 1.f, 10.f, {}};
const AudioRolloff kLogMin2{RolloffMode::Logarithmic, 2.f, 10.f, {}};
// Linear volume is 1 - distance / maximum, so 5 gives 0.75; the minimum distance of 1 plays no
// part.
const AudioRolloff kLinear{RolloffMode::Linear, 1.f, 20.f, {}};
// Key positions are fractions of the maximum distance: 2.5 is 0.25, halfway between the first two
// keys, giving 0.6.
const AudioRolloff kCurve{RolloffMode::Custom, 1.f, 10.f, {{0.f, 1.f}, {0.5f, 0.2f}, {1.f, 0.f}}};
const AudioRolloff kShiftedCurve{RolloffMode::Custom, 1.f, 10.f, {{0.2f, 0.8f}, {0.6f, 0.4f}}};
// The same keys as kCurve out of order, which must give the same volume at 2.5.
const AudioRolloff kUnsortedCurve{RolloffMode::Custom, 1.f, 10.f, {{1.f, 0.f}, {0.f, 1.f}, {0.5f, 0.2f}}};
const AudioRolloff kEmptyCurve{RolloffMode::Custom, 1.f, 10.f, {}};

INSTANTIATE_TEST_SUITE_P(
    Modes, AudioRolloffTests,
    ::testing::Values(
        RolloffCase{"log_inside_min", kLog, 0.5f, 1.f}, RolloffCase{"log_at_min", kLog, 1.f, 1.f},
        RolloffCase{"log_double_min", kLog, 2.f, 0.5f}, RolloffCase{"log_quadruple_min", kLog, 4.f, 0.25f},
        RolloffCase{"log_at_max", kLog, 10.f, 0.1f}, RolloffCase{"log_past_max_holds", kLog, 40.f, 0.1f},
        RolloffCase{"log_min2", kLogMin2, 8.f, 0.25f}, RolloffCase{"linear_at_listener", kLinear, 0.f, 1.f},
        RolloffCase{"linear_half_max", kLinear, 10.f, 0.5f},
        RolloffCase{"linear_quarter_max", kLinear, 5.f, 0.75f},
        RolloffCase{"linear_at_max", kLinear, 20.f, 0.f}, RolloffCase{"linear_past_max", kLinear, 30.f, 0.f},
        RolloffCase{"curve_on_key", kCurve, 5.f, 0.2f},
        RolloffCase{"curve_between_first_keys", kCurve, 2.5f, 0.6f},
        RolloffCase{"curve_between_last_keys", kCurve, 7.5f, 0.1f},
        RolloffCase{"curve_past_max", kCurve, 15.f, 0.f},
        RolloffCase{"curve_before_first_key_holds", kShiftedCurve, 1.f, 0.8f},
        RolloffCase{"curve_after_last_key_holds", kShiftedCurve, 9.f, 0.4f},
        RolloffCase{"curve_shifted_midway", kShiftedCurve, 4.f, 0.6f},
        RolloffCase{"curve_unsorted_keys", kUnsortedCurve, 2.5f, 0.6f},
        RolloffCase{"curve_without_keys", kEmptyCurve, 3.f, 1.f},
        RolloffCase{"nan_distance_is_silent", kLog, std::numeric_limits<float>::quiet_NaN(), 0.f},
        RolloffCase{"negative_distance_is_at_listener", kLinear, -5.f, 1.f}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

}  // namespace
}  // namespace engine
