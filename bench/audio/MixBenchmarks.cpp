#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/SoftwareMixer.h"

namespace {

constexpr int kOutputRate = 48000;
constexpr int kBufferFrames = 512;  // a typical device callback

// A two-second tone with a little noise, so the mix does real work on every sample.
std::shared_ptr<const engine::AudioClip> Tone(int channels, int rate, float hz) {
    const std::int64_t frames = 2 * rate;
    std::vector<float> data(static_cast<std::size_t>(frames * channels));
    for (std::int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[static_cast<std::size_t>(i * channels + c)] =
                0.2f * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate)) +
                0.01f * static_cast<float>((i * 7919 + c) % 13) / 13.f;
    return engine::AudioClip::Create("tone", frames, channels, rate, std::move(data));
}

// 32 looping voices at pitches spread over 0.8..1.2, mono and stereo clips at 44.1 and
// 48 kHz, mixed one second of 48 kHz stereo at a time in device-sized buffers.
void BM_Mix32PitchedVoices(benchmark::State& state) {
    engine::SoftwareMixer mixer(kOutputRate);
    const auto mono44 = Tone(1, 44100, 440.f);
    const auto stereo48 = Tone(2, 48000, 330.f);
    constexpr int kVoices = 32;
    for (int i = 0; i < kVoices; ++i) {
        const float pitch = 0.8f + 0.4f * static_cast<float>(i) / (kVoices - 1);
        mixer.Play(
            i % 2 == 0 ? mono44 : stereo48,
            {.volume = 0.5f, .pitch = pitch, .loop = true, .leftGain = 0.3f + 0.02f * i, .rightGain = 0.9f});
    }
    std::vector<float> buffer(2 * kBufferFrames);
    for (auto _ : state) {
        for (int done = 0; done < kOutputRate; done += kBufferFrames) {
            const int frames = std::min(kBufferFrames, kOutputRate - done);
            mixer.Mix(buffer.data(), frames);
            benchmark::DoNotOptimize(buffer.data());
        }
        benchmark::ClobberMemory();
    }
    // Seconds of audio produced per second of CPU time.
    state.counters["realtime_factor"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix32PitchedVoices)->Unit(benchmark::kMillisecond);

}  // namespace
