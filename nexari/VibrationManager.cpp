/*
 * Turns vibration requests into calls on the haptics client, limited by a cool-down per key. Each
 * public method picks a preset number and a key, and _VibrationCheck drops the request if the
 * settings forbid it or the key is still cooling down. What passes goes to _Vibration, which books
 * the key's next free time in _vibrations and then plays.
 */
#include "nexari/VibrationManager.h"

#include "engine/time/Time.h"
#include "engine/vendor/HapticsClient.h"
#include "engine/vendor/VendorClients.h"
#include "nexari/QVDataManager.h"
#include "nexari/QVManager.h"

namespace nexari {
namespace {
// The haptics client's preset numbers.
constexpr int kSelection = 0;
constexpr int kSuccess = 1;
constexpr int kWarning = 2;
constexpr int kFailure = 3;
constexpr int kLightImpact = 4;
constexpr int kMediumImpact = 5;
constexpr int kHeavyImpact = 6;
constexpr int kRigidImpact = 7;
constexpr int kSoftImpact = 8;
}  // namespace

void VibrationManager::Awake() {
    if (QVManager* hub = qvManager()) hub->SetManager(this);
}

void VibrationManager::Selection(float delta, const std::string& key) {
    // The prefix keeps the presets apart: key "a" cools down as "Selection-a" here and as
    // "Success-a" in Success, so neither blocks the other. Callers that pass no key all share
    // "Selection-".
    _VibrationCheck(kSelection, delta, "Selection-" + key);
}
void VibrationManager::Success(float delta, const std::string& key) {
    _VibrationCheck(kSuccess, delta, "Success-" + key);
}
void VibrationManager::Warning(float delta, const std::string& key) {
    _VibrationCheck(kWarning, delta, "Warning-" + key);
}
void VibrationManager::Failure(float delta, const std::string& key) {
    _VibrationCheck(kFailure, delta, "Failure-" + key);
}
void VibrationManager::LightImpact(float delta, const std::string& key) {
    _VibrationCheck(kLightImpact, delta, "LightImpact-" + key);
}
void VibrationManager::MediumImpact(float delta, const std::string& key) {
    _VibrationCheck(kMediumImpact, delta, "MediumImpact-" + key);
}
void VibrationManager::HeavyImpact(float delta, const std::string& key) {
    _VibrationCheck(kHeavyImpact, delta, "HeavyImpact-" + key);
}
void VibrationManager::RigidImpact(float delta, const std::string& key) {
    _VibrationCheck(kRigidImpact, delta, "RigidImpact-" + key);
}
void VibrationManager::SoftImpact(float delta, const std::string& key) {
    _VibrationCheck(kSoftImpact, delta, "SoftImpact-" + key);
}

void VibrationManager::CustomVibration(float amplitude, float frequency, float duration, float delta,
                                       const std::string& key) {
    _VibrationCheck(engine::HapticsClient::kNoPreset, delta, key, amplitude, frequency, duration);
}

void VibrationManager::SmartImpact(float impact, float delta, const std::string& key) {
    // Both comparisons are strict, so 0.66f itself gives medium and 0.33f gives light. The named
    // methods add their own prefixes, so impacts of 0.7 and 0.5 under one key cool down
    // separately.
    if (impact > 0.66f) {
        HeavyImpact(delta, key);
    } else if (impact > 0.33f) {
        MediumImpact(delta, key);
    } else {
        LightImpact(delta, key);
    }
}

bool VibrationManager::IsAllowed() const {
    QVManager* hub = qvManager();
    if (!hub || !hub->qvConfig || !hub->qvConfig->Vibration) return false;
    QVDataManager* data = hub->dataManager();
    return data && data->GetVibration();
}

void VibrationManager::_VibrationCheck(int preset, float delta, const std::string& key, float amplitude,
                                       float frequency, float duration) {
    if (!IsAllowed()) return;
    auto it = _vibrations.find(key);
    // With a delta of 0.03, a vibration at 10.00 blocks its key until 10.03, and a call at 10.02
    // is dropped without moving that time. The negated >= also makes a NaN time count as still
    // cooling down.
    if (it != _vibrations.end() && !(engine::Time::time() >= it->second)) return;
    _Vibration(preset, delta, key, amplitude, frequency, duration);
}

void VibrationManager::_Vibration(int preset, float delta, const std::string& key, float amplitude,
                                  float frequency, float duration) {
    // The cool-down is taken before playing, so a client that calls back into us cannot
    // slip a second vibration through.
    _vibrations[key] = engine::Time::time() + delta;
    engine::HapticsClient& haptics = engine::VendorClients::Haptics();
    // Amplitude, frequency and duration matter only here; a preset ignores them.
    if (preset == engine::HapticsClient::kNoPreset) {
        haptics.PlayConstant(amplitude, frequency, duration);
    } else {
        haptics.PlayPreset(preset);
    }
}

}  // namespace nexari
