#pragma once

namespace engine {

// The haptics library: preset patterns by number and a constant vibration. Main thread.
class HapticsClient {
public:
    // Preset numbers: 0 selection, 1 success, 2 warning, 3 failure, 4 light impact,
    // 5 medium impact, 6 heavy impact, 7 rigid impact, 8 soft impact.
    static constexpr int kFirstPreset = 0;
    static constexpr int kLastPreset = 8;
    // Marks "no preset" (a constant vibration) in records.
    static constexpr int kNoPreset = -1;

    virtual ~HapticsClient() = default;

    // Plays preset `preset` (0-8); other numbers are refused with a warning.
    virtual void PlayPreset(int preset) = 0;
    // Plays a constant vibration: amplitude and frequency from 0 to 1 (clamped), for `durationSeconds`.
    virtual void PlayConstant(float amplitude, float frequency, float durationSeconds) = 0;
};

}  // namespace engine
