/*
 * Times the audio system's tick on its own, without stepping the engine, so the rest of a frame
 * stays out of the figure. The listener and sources are built once before the timed loop, and a
 * count after it rejects the run if sources dropped out.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"

namespace {

// One frame of the audio system with 64 looping 3D sources on a ring around a listener that
// turns a little every frame, so every source's gains are recomputed and sent each frame.
void BM_AudioSystemFrame64SpatialSources(benchmark::State& state) {
    engine::Engine engine;
    const std::int64_t frames = 44100;
    // One second of mono silence; looping keeps it playing however long the run lasts.
    const auto clip = engine::AudioClip::Create("loop", frames, 1, 44100, std::vector<float>(frames));
    engine::GameObject* ears = engine::GameObject::Create("listener");
    ears->AddComponent<engine::AudioListener>();
    constexpr int kSources = 64;
    for (int i = 0; i < kSources; ++i) {
        engine::GameObject* object = engine::GameObject::Create("source");
        const float angle = 6.2831853f * static_cast<float>(i) / kSources;
        // Radii run from 2 to 9, inside the maximum distance of 20. Source 10 sits at 56.25
        // degrees, radius 4. Even radii get the logarithmic rolloff, odd ones the linear.
        object->transform().SetPosition(
            {std::cos(angle) * (2.f + i % 8), 0.f, std::sin(angle) * (2.f + i % 8)});
        auto* source = object->AddComponent<engine::AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->spatialBlend = 1.f;
        source->rolloffMode = i % 2 == 0 ? engine::RolloffMode::Logarithmic : engine::RolloffMode::Linear;
        source->maxDistance = 20.f;
        source->Play();
    }
    engine::AudioSystem& audio = engine::AudioSystem::Get();
    float yawDegrees = 0;
    for (auto _ : state) {
        yawDegrees += 1.f;
        ears->transform().SetEulerAngles({0.f, yawDegrees, 0.f});
        audio.Tick(1.0 / 60.0);
    }
    if (audio.SoundingSourceCount() != kSources) state.SkipWithError("sources stopped sounding");
}
BENCHMARK(BM_AudioSystemFrame64SpatialSources)->Unit(benchmark::kMicrosecond);

}  // namespace
