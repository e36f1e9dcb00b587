#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {

// Forwards to a NullMixer that the test advances by hand, and remembers the voices it
// started, so a test can read what a source asked of the mixer.
class RecordingMixer final : public Mixer {
public:
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override {
        const VoiceId id = inner.Play(std::move(clip), params);
        if (id) played.push_back(id);
        return id;
    }
    void Stop(VoiceId id) override { inner.Stop(id); }
    void StopAll() override { inner.StopAll(); }
    void Pause(VoiceId id) override { inner.Pause(id); }
    void Resume(VoiceId id) override { inner.Resume(id); }
    void SetVolume(VoiceId id, float volume) override { inner.SetVolume(id, volume); }
    void SetPitch(VoiceId id, float pitch) override { inner.SetPitch(id, pitch); }
    void SetGains(VoiceId id, float left, float right) override { inner.SetGains(id, left, right); }
    void SetLoop(VoiceId id, bool loop) override { inner.SetLoop(id, loop); }
    void Seek(VoiceId id, double seconds) override { inner.Seek(id, seconds); }
    bool IsPlaying(VoiceId id) const override { return inner.IsPlaying(id); }
    bool IsPaused(VoiceId id) const override { return inner.IsPaused(id); }
    double Position(VoiceId id) const override { return inner.Position(id); }
    int VoiceCount() const override { return inner.VoiceCount(); }
    void SetMasterVolume(float volume) override { inner.SetMasterVolume(volume); }
    float MasterVolume() const override { return inner.MasterVolume(); }

    // Settings of the voice started last; fails the test when none is live.
    VoiceParams Last() const {
        EXPECT_FALSE(played.empty());
        const auto settings = played.empty() ? std::nullopt : inner.Settings(played.back());
        EXPECT_TRUE(settings.has_value()) << "the last voice is not live";
        return settings.value_or(VoiceParams{});
    }

    NullMixer inner;
    std::vector<VoiceId> played;
};

class AudioComponentTests : public EngineTestContext {
protected:
    // A silent mono clip at 44.1 kHz, a rate that is no multiple of the frame rate.
    static std::shared_ptr<const AudioClip> Clip(double seconds, const std::string& clipName = "clip") {
        const auto frames = static_cast<std::int64_t>(seconds * 44100 + 0.5);
        return AudioClip::Create(clipName, frames, 1, 44100,
                                 std::vector<float>(static_cast<std::size_t>(frames)));
    }

    // A source on a new root object; `configure` runs before the source wakes.
    AudioSource& MakeSource(std::shared_ptr<const AudioClip> clip,
                            const std::function<void(AudioSource&)>& configure = {},
                            const std::string& objectName = "source") {
        AudioSource* made = nullptr;
        Instantiate(objectName, [&](GameObject& root) {
            made = root.AddComponent<AudioSource>();
            made->playOnAwake = false;
            made->clip = std::move(clip);
            if (configure) configure(*made);
        });
        return *made;
    }

    AudioListener& MakeListener(const Vector3& position, const std::string& objectName = "listener") {
        GameObject* object = GameObject::Create(objectName);
        object->transform().SetPosition(position);
        return *object->AddComponent<AudioListener>();
    }

    AudioSystem& audio() { return AudioSystem::Get(); }
    NullMixer& nullMixer() {
        NullMixer* mixer = audio().nullMixer();
        EXPECT_NE(mixer, nullptr);
        return *mixer;
    }
    RecordingMixer& InstallRecordingMixer() {
        auto mixer = std::make_unique<RecordingMixer>();
        RecordingMixer& ref = *mixer;
        audio().SetMixer(std::move(mixer));
        return ref;
    }

    static constexpr double kTimeTolerance = 1e-4;  // seconds; time() is a float
};

}  // namespace engine::testing
