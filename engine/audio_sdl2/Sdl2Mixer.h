#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Mixer.h"

namespace engine {

// How Sdl2Mixer::TryOpen asks for a device; the device may grant another rate.
struct Sdl2MixerOptions {
    int outputRate = 48000;   // frames per second
    int bufferFrames = 1024;  // frames per device callback; a power of two
};

// Plays voices on an SDL2 audio device: SDL's audio thread pulls the mix from a
// SoftwareMixer. Every Mixer call takes the device lock, so the main thread never changes
// a voice while the callback is mixing it.
class Sdl2Mixer final : public Mixer {
public:
    // Opens the default output device (SDL picks the driver; SDL_AUDIODRIVER overrides).
    // Null, with an info line, when no device opens: headless machines run a NullMixer.
    static std::unique_ptr<Sdl2Mixer> TryOpen(const Sdl2MixerOptions& options = {});
    ~Sdl2Mixer() override;
    Sdl2Mixer(const Sdl2Mixer&) = delete;
    Sdl2Mixer& operator=(const Sdl2Mixer&) = delete;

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
    float MasterVolume() const override;

    // The rate the device granted, in frames per second.
    int OutputRate() const;
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& DriverName() const;
    // Blocks the calling thread until `condition` holds, checking it again after each
    // device callback; false when `maxSeconds` pass first. For tests and tools that wait
    // on the audio thread.
    bool WaitUntil(const std::function<bool()>& condition, double maxSeconds) const;

private:
    struct Device;
    explicit Sdl2Mixer(std::unique_ptr<Device> device);

    std::unique_ptr<Device> _device;
};

}  // namespace engine
