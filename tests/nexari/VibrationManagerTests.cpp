/*
 * Plays haptics through the vibration manager into a scripted client and reads back the recorded
 * plays. A play needs both the config switch and the stored switch on, and its key must not be
 * cooling down. Cool-downs follow game time, so tests move them along by stepping frames, and
 * calls made without a step between them share one moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/vendor/ScriptedVendorClients.h"
#include "nexari/VibrationManager.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

class VibrationManagerTests : public FrameworkTestContext {
protected:
    // Turns the config switch on before any hub exists; the test of the switches overrides it for
    // each row.
    VibrationManagerTests() { config->Vibration = true; }

    // The first call builds the hub and later calls return the same pointer. It is not refreshed
    // by RestartEngine(), so the test that restarts the engine takes the manager from its own hub.
    VibrationManager& Vibration() {
        if (!_vibration) {
            QVManager* hub = CreateHub([](engine::GameObject& h) { h.AddComponent<VibrationManager>(); });
            _vibration = hub->vibrationManager();
        }
        return *_vibration;
    }
    const std::vector<engine::HapticPlay>& plays() { return vendors.haptics().plays(); }
    std::vector<int> presets() {
        std::vector<int> out;
        for (const auto& p : plays()) out.push_back(p.preset);
        return out;
    }

    engine::ScriptedVendorClients vendors;

private:
    VibrationManager* _vibration = nullptr;
};

TEST_F(VibrationManagerTests, RegistersInTheHub) {
    VibrationManager& v = Vibration();
    EXPECT_EQ(QVManager::instance->vibrationManager(), &v);
}

TEST_F(VibrationManagerTests, VibratesOnlyWhenAssetAndStoredSwitchAreBothOn) {
    struct Row {
        bool asset;
        bool stored;
        // Expected plays for each call; a row makes two calls, so the check doubles it.
        size_t plays;
    };
    for (const Row& row :
         {Row{true, true, 1}, Row{false, true, 0}, Row{true, false, 0}, Row{false, false, 0}}) {
        RestartEngine();
        // The scripted client outlives the engine restart, so plays from the row before would
        // otherwise be counted again.
        vendors.haptics().Clear();
        config->Vibration = row.asset;
        QVManager* hub = CreateHub([](engine::GameObject& h) { h.AddComponent<VibrationManager>(); });
        hub->dataManager()->SetVibration(row.stored);
        hub->vibrationManager()->LightImpact();
        hub->vibrationManager()->CustomVibration(0.5f, 0.5f, 0.1f);
        EXPECT_EQ(plays().size(), row.plays * 2) << "asset " << row.asset << ", stored " << row.stored;
    }
}

TEST_F(VibrationManagerTests, StoredSwitchDefaultsToOn) {
    // Nothing has written the stored switch here, so the play depends on its default.
    Vibration().Success();
    EXPECT_EQ(presets(), std::vector<int>{1});
}

TEST_F(VibrationManagerTests, PresetOperationsPlayTheirPresetNumbers) {
    using Op = void (VibrationManager::*)(float, const std::string&);
    // Listed by preset number, from Selection at 0 to SoftImpact at 8; the expected list relies on
    // this order.
    const Op ops[] = {
        &VibrationManager::Selection,   &VibrationManager::Success,     &VibrationManager::Warning,
        &VibrationManager::Failure,     &VibrationManager::LightImpact, &VibrationManager::MediumImpact,
        &VibrationManager::HeavyImpact, &VibrationManager::RigidImpact, &VibrationManager::SoftImpact};
    // Default arguments do not apply through a member pointer, so both are passed. All nine play
    // in one frame because each preset cools down separately.
    for (Op op : ops) (Vibration().*op)(0.03f, "");
    EXPECT_EQ(presets(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(VibrationManagerTests, KeyCoolsDownForDeltaOfGameTime) {
    VibrationManager& v = Vibration();
    v.LightImpact();
    v.LightImpact();
    EXPECT_EQ(plays().size(), 1u) << "a burst in one frame vibrates once";
    StepFrames(1);  // 0.0167 s: still inside the 0.03 s cool-down
    v.LightImpact();
    EXPECT_EQ(plays().size(), 1u);
    StepFrames(1);  // 0.0333 s
    // The refused call one frame earlier must not restart the cool-down. Counted from that call
    // only 0.0167 s would have passed, and this one would be blocked too.
    v.LightImpact();
    EXPECT_EQ(plays().size(), 2u);
}

TEST_F(VibrationManagerTests, DifferentPresetsOrKeysDoNotShareACoolDown) {
    VibrationManager& v = Vibration();
    v.LightImpact(0.03f, "hit");
    v.HeavyImpact(0.03f, "hit");
    v.LightImpact(0.03f, "other");
    // The third call repeats preset 4 under another key and the second repeats the key with
    // another preset, so a cool-down belongs to the pair.
    EXPECT_EQ(presets(), (std::vector<int>{4, 6, 4}));
}

TEST_F(VibrationManagerTests, CoolDownStandsStillAtTimeScaleZero) {
    VibrationManager& v = Vibration();
    v.HeavyImpact();
    SetTimeScale(0);
    StepFrames(30);
    v.HeavyImpact();
    EXPECT_EQ(plays().size(), 1u) << "half a second of paused game: the key is still blocked";
    SetTimeScale(1);
    // Two frames give 0.0333 s of game time, just past the default 0.03 s.
    StepFrames(2);
    v.HeavyImpact();
    EXPECT_EQ(plays().size(), 2u);
}

TEST_F(VibrationManagerTests, ZeroDeltaLetsTheNextCallThroughAtOnce) {
    VibrationManager& v = Vibration();
    v.SoftImpact(0.f);
    // Same frame as the call before, so a cool-down of zero length must count as over at the
    // moment it begins.
    v.SoftImpact(0.f);
    EXPECT_EQ(plays().size(), 2u);
}

TEST_F(VibrationManagerTests, RefusedCallLeavesNoCoolDown) {
    VibrationManager& v = Vibration();
    QVManager::instance->dataManager()->SetVibration(false);
    v.LightImpact(10.f);
    QVManager::instance->dataManager()->SetVibration(true);
    // No time has passed, so if the refused call had started its 10 s cool-down, this one would be
    // blocked and no play recorded.
    v.LightImpact(10.f);
    EXPECT_EQ(plays().size(), 1u);
}

TEST_F(VibrationManagerTests, CustomVibrationPlaysConstantUnderItsBareKey) {
    VibrationManager& v = Vibration();
    // A custom vibration uses its key as given, with no preset name added, so this text can
    // collide with the key a preset call builds.
    v.CustomVibration(0.7f, 0.2f, 0.25f, 0.03f, "LightImpact-");
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].preset, engine::HapticsClient::kNoPreset);
    EXPECT_FLOAT_EQ(plays()[0].amplitude, 0.7f);
    EXPECT_FLOAT_EQ(plays()[0].frequency, 0.2f);
    EXPECT_FLOAT_EQ(plays()[0].durationSeconds, 0.25f);
    v.LightImpact();  // forms the same cool-down key
    EXPECT_EQ(plays().size(), 1u);
}

TEST_F(VibrationManagerTests, SmartImpactPicksStrengthByThreshold) {
    struct Row {
        float impact;
        int preset;
    };
    // The limits themselves belong to the weaker side: 0.66 gives 5 and a value just above gives
    // 6, while 0.33 gives 4. NaN fails every comparison and must end at the lightest preset, and
    // values outside 0 to 1 take the nearest end.
    const Row rows[] = {
        {0.66f, 5},   {0.6600001f, 6}, {0.33f, 4}, {0.34f, 5},
        {1.f, 6},     {0.f, 4},        {-1.f, 4},  {std::numeric_limits<float>::quiet_NaN(), 4},
        {INFINITY, 6}};
    VibrationManager& v = Vibration();
    for (const Row& row : rows) {
        vendors.haptics().Clear();
        // A delta of 0 keeps rows apart, since no frame is stepped: 0 and -1 both play preset 4,
        // and a cool-down would block the second.
        v.SmartImpact(row.impact, 0.f);
        EXPECT_EQ(presets(), std::vector<int>{row.preset}) << "impact " << row.impact;
    }
}

}  // namespace
}  // namespace nexari::testing
