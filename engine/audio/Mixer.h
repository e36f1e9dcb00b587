#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Names one voice of one mixer. The default value names no voice; ids are never reused, so
// an id whose voice has ended or was stopped stays harmless (calls on it do nothing).
struct VoiceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

// How a voice starts. Gains are per output channel and multiply the volume; the spatial
// helpers (SpatialGains) produce them, 2D sounds leave them at 1.
struct VoiceParams {
    float volume = 1.f;  // linear, clamped to [0, 1]
    float pitch = 1.f;   // playback speed factor, clamped to [0, Mixer::kMaxPitch]
    bool loop = false;
    float leftGain = 1.f;     // linear, clamped to [0, 1]
    float rightGain = 1.f;    // linear, clamped to [0, 1]
    double startSeconds = 0;  // play head at start, clamped into the clip
};

// Plays clips on voices. The engine owns one mixer: a NullMixer when headless (or when no
// device opens), an Sdl2Mixer otherwise. All calls are made from the main thread.
class Mixer {
public:
    static constexpr float kMaxPitch = 8.f;
    // Live voices beyond this are refused with a warning; a game never needs so many.
    static constexpr int kMaxVoices = 256;

    virtual ~Mixer() = default;

    // Starts `clip` on a new voice. Returns no voice (and logs a warning) for a null clip or
    // when kMaxVoices voices are live; an empty clip gives no voice silently.
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {}) = 0;
    // Ends the voice now; its id stops naming anything.
    virtual void Stop(VoiceId id) = 0;
    // Ends every voice.
    virtual void StopAll() = 0;
    // Holds the voice's play head where it is; a paused voice is not playing.
    virtual void Pause(VoiceId id) = 0;
    // Continues a paused voice from where it was paused.
    virtual void Resume(VoiceId id) = 0;

    virtual void SetVolume(VoiceId id, float volume) = 0;
    virtual void SetPitch(VoiceId id, float pitch) = 0;
    virtual void SetGains(VoiceId id, float leftGain, float rightGain) = 0;
    virtual void SetLoop(VoiceId id, bool loop) = 0;
    // Moves the play head to `seconds` into the clip (clamped into the clip).
    virtual void Seek(VoiceId id, double seconds) = 0;

    // True while the voice sounds: started, not paused, not stopped, and (unless looping) not
    // past its clip's end.
    virtual bool IsPlaying(VoiceId id) const = 0;
    // True while the voice is paused (and so neither ended nor playing).
    virtual bool IsPaused(VoiceId id) const = 0;
    // Play head in seconds into the clip; 0 for an id that names no live voice.
    virtual double Position(VoiceId id) const = 0;
    // Voices started and not yet ended or stopped (paused ones included).
    virtual int VoiceCount() const = 0;

    // Scales every voice; linear, clamped to [0, 1].
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
};

}  // namespace engine
