/*
 * Checks the left and right gains computed from a listener, its right axis, a source position and
 * a 2D-to-3D blend. One parameterised test runs a table of placements, where each row carries the
 * inputs and both expected gains. All rows share one linear rolloff, so changing that constant
 * changes the numbers the table must hold.
 */
#include "engine/audio/SpatialGains.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Distance 5 is expected to give 0.5, which is 1 - 5/10: the fall is measured against the maximum
// distance alone, not as (10 - 5) / (10 - 1).
const AudioRolloff kLinear{RolloffMode::Linear, 1.f, 10.f, {}};

struct SpatialCase {
    const char* label;
    Vector3 listener;
    Vector3 right;
    Vector3 source;
    float blend;
    float left;
    float rightGain;
};

void PrintTo(const SpatialCase& c, std::ostream* os) {
    *os << c.label;
}

class SpatialGainsTests : public ::testing::TestWithParam<SpatialCase> {};

TEST_P(SpatialGainsTests, GainsForPlacement) {
    const SpatialCase& c = GetParam();
    const StereoGains gains = SpatialGains(c.listener, c.right, c.source, c.blend, kLinear);
    EXPECT_NEAR(gains.left, c.left, 1e-5f);
    EXPECT_NEAR(gains.right, c.rightGain, 1e-5f);
}

constexpr float kFar = 1.f - kSpatialPanDepth;  // far-ear factor for a source fully to one side

// The blend mixes a flat gain of 1 with the placed gain. Half blend to the right gives 0.5 * 1 +
// 0.5 * 0.5 * kFar on the left, hence 0.5 + 0.25 * kFar.
INSTANTIATE_TEST_SUITE_P(
    Placements, SpatialGainsTests,
    ::testing::Values(
        // 2D ignores placement entirely.
        SpatialCase{"flat_far_right", {0, 0, 0}, {1, 0, 0}, {8, 0, 0}, 0.f, 1.f, 1.f},
        SpatialCase{"ahead", {0, 0, 0}, {1, 0, 0}, {0, 0, 5}, 1.f, 0.5f, 0.5f},
        SpatialCase{"right", {0, 0, 0}, {1, 0, 0}, {5, 0, 0}, 1.f, 0.5f * kFar, 0.5f},
        SpatialCase{"left", {0, 0, 0}, {1, 0, 0}, {-5, 0, 0}, 1.f, 0.5f, 0.5f * kFar},
        // The listener turned to face +X: its right is -Z, so a source at -Z is on the right.
        SpatialCase{"turned_listener", {1, 2, 3}, {0, 0, -3}, {1, 2, -2}, 1.f, 0.5f * kFar, 0.5f},
        SpatialCase{"half_blend_ahead", {0, 0, 0}, {1, 0, 0}, {0, 0, 5}, 0.5f, 0.75f, 0.75f},
        SpatialCase{"half_blend_right", {0, 0, 0}, {1, 0, 0}, {5, 0, 0}, 0.5f, 0.5f + 0.25f * kFar, 0.75f},
        SpatialCase{"beyond_max_is_silent", {0, 0, 0}, {1, 0, 0}, {0, 0, 12}, 1.f, 0.f, 0.f},
        SpatialCase{"at_listener_is_centred", {2, 0, 0}, {1, 0, 0}, {2, 0, 0}, 1.f, 1.f, 1.f},
        SpatialCase{"no_right_axis_is_centred", {0, 0, 0}, {0, 0, 0}, {5, 0, 0}, 1.f, 0.5f, 0.5f},
        SpatialCase{"blend_clamped", {0, 0, 0}, {1, 0, 0}, {0, 0, 5}, 3.f, 0.5f, 0.5f}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

}  // namespace
}  // namespace engine
