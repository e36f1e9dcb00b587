#pragma once

#include <string>
#include <unordered_map>

#include "nexari/BaseManager.h"

namespace nexari {

// Haptic feedback through the haptics client: nine presets, a constant vibration and an
// impact chosen by strength. A call vibrates only when the settings asset's `Vibration`
// and the stored "VIBRATION" flag are both on, and only once per cool-down key per
// `delta` seconds of game time (so a burst from one caller gives one vibration, and a
// key stays blocked while the time scale is 0).
class VibrationManager : public BaseManager {
public:
    static constexpr float kDefaultDelta = 0.03f;

    static void Describe(engine::TypeInfo<VibrationManager>& type) {
        type.Name("VibrationManager").Base<BaseManager>().WakeOrder(-15);
    }
    void Awake() override;

    // Presets 0 to 8; each cools down under its own name + "-" + key.
    void Selection(float delta = kDefaultDelta, const std::string& key = "");
    void Success(float delta = kDefaultDelta, const std::string& key = "");
    void Warning(float delta = kDefaultDelta, const std::string& key = "");
    void Failure(float delta = kDefaultDelta, const std::string& key = "");
    void LightImpact(float delta = kDefaultDelta, const std::string& key = "");
    void MediumImpact(float delta = kDefaultDelta, const std::string& key = "");
    void HeavyImpact(float delta = kDefaultDelta, const std::string& key = "");
    void RigidImpact(float delta = kDefaultDelta, const std::string& key = "");
    void SoftImpact(float delta = kDefaultDelta, const std::string& key = "");
    // A constant vibration (client units: amplitude and frequency 0-1, duration in
    // seconds); it cools down under `key` itself, without a prefix.
    void CustomVibration(float amplitude, float frequency, float duration, float delta = kDefaultDelta,
                         const std::string& key = "");
    // Heavy above 0.66, medium above 0.33, light otherwise (NaN included).
    void SmartImpact(float impact, float delta = kDefaultDelta, const std::string& key = "");

private:
    void _VibrationCheck(int preset, float delta, const std::string& key, float amplitude = 0,
                         float frequency = 0, float duration = 0);
    void _Vibration(int preset, float delta, const std::string& key, float amplitude = 0, float frequency = 0,
                    float duration = 0);
    bool IsAllowed() const;

    // Game time (scaled seconds since start) from which each cool-down key may vibrate again.
    std::unordered_map<std::string, float> _vibrations;
};

}  // namespace nexari
