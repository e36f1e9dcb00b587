/*
 * Checks the simulated haptics client, which keeps each accepted request in a list of plays
 * stamped with its frame number. Constant plays outside the ranges are clamped, while a preset
 * outside 0 to 8 or a NaN is refused with a warning and not recorded. The debug-build flag decides
 * about the log lines only.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/vendor/SimulatedHapticsClient.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class HapticsClientTests : public EngineTestContext {
protected:
    // Debug lines have to pass the level filter to be counted. _level was initialised before this
    // body runs, so it still holds the former level.
    HapticsClientTests() { Log::SetMinimumLevel(LogLevel::Debug); }
    ~HapticsClientTests() override {
        Application::SetDebugBuild(_debugBuild);
        Log::SetMinimumLevel(_level);
    }
    SimulatedHapticsClient client;

private:
    bool _debugBuild = Application::isDebugBuild();
    LogLevel _level = Log::MinimumLevel();
};

TEST_F(HapticsClientTests, EveryPresetAndConstantIsRecordedInOrderWithItsFrame) {
    HapticsClient& haptics = client;
    for (int preset = 0; preset <= 8; ++preset) haptics.PlayPreset(preset);
    StepFrames(1);
    haptics.PlayConstant(0.5f, 0.25f, 0.2f);
    haptics.PlayConstant(3.f, -1.f, -2.f);  // outside the library's ranges: clamped

    ASSERT_EQ(client.plays().size(), 11u);
    for (int preset = 0; preset <= 8; ++preset) EXPECT_EQ(client.plays()[preset].preset, preset);
    // The nine presets fill indexes 0 to 8, so the two constant plays sit at 9 and 10.
    const HapticPlay& constant = client.plays()[9];
    EXPECT_EQ(constant.preset, HapticsClient::kNoPreset);
    EXPECT_FLOAT_EQ(constant.amplitude, 0.5f);
    EXPECT_FLOAT_EQ(constant.frequency, 0.25f);
    EXPECT_FLOAT_EQ(constant.durationSeconds, 0.2f);
    EXPECT_EQ(constant.frame, client.plays()[0].frame + 1);
    // Amplitude 3 comes down to 1; frequency -1 and duration -2 come up to 0.
    const HapticPlay& clamped = client.plays()[10];
    EXPECT_FLOAT_EQ(clamped.amplitude, 1.f);
    EXPECT_FLOAT_EQ(clamped.frequency, 0.f);
    EXPECT_FLOAT_EQ(clamped.durationSeconds, 0.f);
}

TEST_F(HapticsClientTests, InvalidRequestsAreRefusedWithAWarning) {
    client.PlayPreset(-1);
    client.PlayPreset(9);
    // NaN compares false with any bound, so clamping has no sensible result for it.
    client.PlayConstant(std::nanf(""), 0.5f, 1.f);
    EXPECT_TRUE(client.plays().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "haptics"), 3u);
}

TEST_F(HapticsClientTests, DebugLinesOnlyInDebugBuilds) {
    for (bool debugBuild : {false, true}) {
        Application::SetDebugBuild(debugBuild);
        // Drops the lines of the previous pass, so each count below belongs to one build setting.
        log.Clear();
        client.PlayPreset(4);
        client.PlayConstant(1, 1, 0.1f);
        EXPECT_EQ(log.Count(LogLevel::Debug, "haptics: preset 4 (LightImpact)"), debugBuild ? 1u : 0u);
        EXPECT_EQ(log.Count(LogLevel::Debug, "haptics: constant"), debugBuild ? 1u : 0u);
    }
    // Two passes with two plays each.
    EXPECT_EQ(client.plays().size(), 4u);  // recorded either way
}

}  // namespace
}  // namespace engine::testing
