#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded PCM held in memory: interleaved float samples in [-1, 1], one or two channels,
// at any sample rate. Immutable once made; share it as std::shared_ptr<const AudioClip>.
class AudioClip {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMaxFrequency = 768000;

    // Decodes a RIFF/WAVE file (PCM 8/16/24/32-bit, float 32/64-bit; mono or stereo). The clip
    // is named after the file's stem. Null, with an error line naming the path, on any failure.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path);
    // Decodes WAV bytes already in memory; `name` names the clip and the error line on failure.
    static std::shared_ptr<const AudioClip> FromWavBytes(std::span<const std::uint8_t> bytes,
                                                         const std::string& name);
    // Wraps generated samples (`frames` x `channels` interleaved floats). Non-finite samples
    // become 0. Null, with an error line, when the shape is invalid or `data` has the wrong size.
    static std::shared_ptr<const AudioClip> Create(const std::string& name, std::int64_t frames, int channels,
                                                   int frequency, std::vector<float> data);

    // 16-bit PCM WAV bytes of this clip (samples clamped to [-1, 1] and rounded).
    std::vector<std::uint8_t> ToWavBytes() const;
    // Writes ToWavBytes() to `path` (through a temporary file, so a failed write leaves no
    // half file behind). False, with an error line, on failure.
    bool WriteWav(const std::string& path) const;

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    // Sample rate in frames per second.
    int frequency() const { return _frequency; }
    // Number of sample frames (one sample per channel each).
    std::int64_t samples() const { return _frames; }
    // Duration in seconds.
    double length() const { return static_cast<double>(_frames) / _frequency; }
    // Interleaved samples, samples() x channels() long.
    std::span<const float> data() const { return _data; }
    // Sample of `channel` at `frame`; both must be in range.
    float Sample(std::int64_t frame, int channel) const { return _data[frame * _channels + channel]; }

private:
    AudioClip(std::string name, std::int64_t frames, int channels, int frequency, std::vector<float> data);

    std::string _name;
    std::int64_t _frames = 0;
    int _channels = 1;
    int _frequency = 44100;
    std::vector<float> _data;
};

}  // namespace engine
