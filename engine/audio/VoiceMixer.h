#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

// The voice table behind the mixers that own their voices (NullMixer, SoftwareMixer): it
// answers every Mixer call; subclasses only move play heads. Not thread-safe on its own.
class VoiceMixer : public Mixer {
public:
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {}) override;
    void Stop(VoiceId id) override;
    void StopAll() override;
    void Pause(VoiceId id) override;
    void Resume(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetPitch(VoiceId id, float pitch) override;
    void SetGains(VoiceId id, float leftGain, float rightGain) override;
    void SetLoop(VoiceId id, bool loop) override;
    void Seek(VoiceId id, double seconds) override;
    bool IsPlaying(VoiceId id) const override;
    bool IsPaused(VoiceId id) const override;
    double Position(VoiceId id) const override;
    int VoiceCount() const override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return _masterVolume; }

    // What a live voice is set to now (startSeconds reads as its play head); empty for an id
    // that names no live voice. For tests and debug views: mixing never needs it.
    std::optional<VoiceParams> Settings(VoiceId id) const;

protected:
    enum class VoiceState { Playing, Paused, Ended };

    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double headFrames = 0;  // play head in clip frames, in [0, clip frames)
        float volume = 1.f;
        float pitch = 1.f;
        float leftGain = 1.f;
        float rightGain = 1.f;
        // Gains last sent to the output, so a change ramps instead of clicking.
        float appliedLeft = -1.f;
        float appliedRight = -1.f;
        bool loop = false;
        VoiceState state = VoiceState::Playing;
    };

    // Play heads closer than this to the end count as at the end: advancing by a frame's
    // time in many small steps must end a clip on the step that reaches its length.
    static constexpr double kEndToleranceFrames = 1e-6;

    // Moves the head by `clipFrames` (>= 0), wrapping a looping voice and ending a one-shot
    // one at its clip's end. Returns false when the voice ended.
    static bool AdvanceHead(Voice& voice, double clipFrames);

    // Forgets ended voices (and releases their clips). Mixing marks voices ended rather than
    // erasing them, so that clips are never freed on the output thread.
    void CollectEnded();

    std::vector<Voice> _voices;
    float _masterVolume = 1.f;

private:
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    std::uint64_t _nextId = 1;
};

}  // namespace engine
