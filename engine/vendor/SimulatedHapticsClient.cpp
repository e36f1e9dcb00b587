/*
 * Keeps a list of the vibrations asked for instead of playing them. Both play methods check their
 * input first: an unknown preset or a non-finite number is logged and dropped, so it never reaches
 * Record, which stamps the frame, logs in debug builds and appends to the list.
 */
#include "engine/vendor/SimulatedHapticsClient.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
constexpr const char* kCategory = "vendor";
// Indexed by preset number, so the order matters: 0 gives Selection and 8 gives SoftImpact.
constexpr const char* kPresetNames[] = {"Selection",   "Success",     "Warning",
                                        "Failure",     "LightImpact", "MediumImpact",
                                        "HeavyImpact", "RigidImpact", "SoftImpact"};
}  // namespace

void SimulatedHapticsClient::PlayPreset(int preset) {
    if (preset < kFirstPreset || preset > kLastPreset) {
        Log::Warning(Str("haptics: unknown preset ", preset, " (0 to 8); nothing played"), kCategory);
        return;
    }
    HapticPlay play;
    play.preset = preset;
    Record(play);
}

void SimulatedHapticsClient::PlayConstant(float amplitude, float frequency, float durationSeconds) {
    // Checked before the clamps, because std::clamp would let NaN through.
    if (!std::isfinite(amplitude) || !std::isfinite(frequency) || !std::isfinite(durationSeconds)) {
        Log::Warning("haptics: constant vibration with a non-finite value; nothing played", kCategory);
        return;
    }
    HapticPlay play;
    // Finite values out of range are adjusted, not refused: amplitude 1.5 is recorded as 1 and a
    // duration of -2 as 0.
    play.amplitude = std::clamp(amplitude, 0.f, 1.f);
    play.frequency = std::clamp(frequency, 0.f, 1.f);
    play.durationSeconds = std::max(durationSeconds, 0.f);
    Record(play);
}

void SimulatedHapticsClient::Record(HapticPlay play) {
    play.frame = TimeState::Current() ? Time::frameCount() : 0;
    if (Application::isDebugBuild()) {
        if (play.preset != kNoPreset)
            Log::Debug(Str("haptics: preset ", play.preset, " (", kPresetNames[play.preset], ")"), kCategory);
        else
            Log::Debug(Str("haptics: constant amplitude ", play.amplitude, " frequency ", play.frequency,
                           " for ", play.durationSeconds, " s"),
                       kCategory);
    }
    _plays.push_back(play);
}

}  // namespace engine
