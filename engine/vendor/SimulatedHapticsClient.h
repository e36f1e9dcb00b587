#pragma once

#include <cstdint>
#include <vector>

#include "engine/vendor/HapticsClient.h"

namespace engine {

// One vibration the device would have played.
struct HapticPlay {
    int preset = HapticsClient::kNoPreset;  // kNoPreset for a constant vibration
    float amplitude = 0;
    float frequency = 0;
    float durationSeconds = 0;
    int64_t frame = 0;  // engine frame of the call (0 without an engine)
};

// The haptics client of this machine (no vibration motor): records every vibration for
// tests and writes a debug line per vibration in debug builds. Tests use it too.
class SimulatedHapticsClient final : public HapticsClient {
public:
    const std::vector<HapticPlay>& plays() const { return _plays; }
    void Clear() { _plays.clear(); }

    void PlayPreset(int preset) override;
    void PlayConstant(float amplitude, float frequency, float durationSeconds) override;

private:
    void Record(HapticPlay play);
    std::vector<HapticPlay> _plays;
};

}  // namespace engine
