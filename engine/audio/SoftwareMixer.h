#pragma once

#include "engine/audio/VoiceMixer.h"

namespace engine {

// Mixes its voices into interleaved float stereo at a fixed output rate, resampling each
// clip (linear interpolation) for its rate and the voice's pitch, and clamps the sum to
// [-1, 1]. Not thread-safe: Sdl2Mixer serialises the output thread against the main thread.
class SoftwareMixer final : public VoiceMixer {
public:
    static constexpr int kDefaultOutputRate = 48000;
    // Gain changes are spread over this many output frames so they do not click.
    static constexpr int kGainRampFrames = 256;

    // `outputRate` in frames per second; values outside [8000, 384000] fall back to the default.
    explicit SoftwareMixer(int outputRate = kDefaultOutputRate);

    // Overwrites `out` (frames x 2 floats, left then right) with the next `frames` frames of
    // the mix and moves every playing voice on by that much. Voices that reach their end are
    // marked ended but keep their clip until the next main-thread call frees it.
    void Mix(float* out, int frames);

    int OutputRate() const { return _outputRate; }

private:
    // Adds `frames` frames of `voice` into `out`, ramping gains by the per-frame deltas.
    // Returns false when the voice reached its end.
    static bool Render(Voice& voice, float* out, int frames, double step, float left, float right,
                       float leftDelta, float rightDelta);

    int _outputRate;
};

}  // namespace engine
