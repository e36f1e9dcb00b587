#include "engine/audio_sdl2/Sdl2Mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Sets SDL_AUDIODRIVER for one test and restores what was there.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) _previous = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (_previous)
            ::setenv("SDL_AUDIODRIVER", _previous->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> _previous;
};

std::shared_ptr<const AudioClip> Tone(double seconds, int rate = 22050) {
    const auto frames = static_cast<std::int64_t>(seconds * rate);
    return AudioClip::Create("tone", frames, 1, rate,
                             std::vector<float>(static_cast<std::size_t>(frames), 0.1f));
}

// A generous bound: the audio thread runs in real time.
constexpr double kMaxWaitSeconds = 10;

class Sdl2MixerTests : public ::testing::Test {
protected:
    testing::LogCapture _log;
};

TEST_F(Sdl2MixerTests, NoDeviceGivesNullAndAnInfoLine) {
    ScopedAudioDriver driver("no-such-driver");
    EXPECT_EQ(Sdl2Mixer::TryOpen(), nullptr);
    EXPECT_EQ(_log.Count(LogLevel::Info, "no audio output"), 1u);
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0u);
}

// SDL's dummy driver consumes audio in real time without a sound server, so the callback
// path runs for real here.
class Sdl2MixerDummyTests : public Sdl2MixerTests {
protected:
    void SetUp() override {
        _mixer = Sdl2Mixer::TryOpen({.outputRate = 48000, .bufferFrames = 256});
        if (!_mixer) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }

    ScopedAudioDriver _driver{"dummy"};
    std::unique_ptr<Sdl2Mixer> _mixer;
};

TEST_F(Sdl2MixerDummyTests, OneShotPlaysThroughTheCallbackToItsEnd) {
    EXPECT_EQ(_mixer->DriverName(), "dummy");
    EXPECT_GT(_mixer->OutputRate(), 0);
    const VoiceId id = _mixer->Play(Tone(0.05));
    ASSERT_TRUE(id);
    EXPECT_TRUE(_mixer->WaitUntil([&] { return !_mixer->IsPlaying(id); }, kMaxWaitSeconds));
    EXPECT_EQ(_mixer->VoiceCount(), 0);
}

TEST_F(Sdl2MixerDummyTests, PausedVoiceHoldsWhileTheDeviceRuns) {
    const VoiceId looping = _mixer->Play(Tone(0.05), {.loop = true});
    const VoiceId held = _mixer->Play(Tone(1.0), {.startSeconds = 0.5});
    _mixer->Pause(held);
    // Once the looping voice has wrapped, the callback has run well past a buffer.
    double last = 0;
    EXPECT_TRUE(_mixer->WaitUntil(
        [&] {
            const double now = _mixer->Position(looping);
            const bool wrapped = now < last;
            last = now;
            return wrapped;
        },
        kMaxWaitSeconds));
    EXPECT_TRUE(_mixer->IsPaused(held));
    EXPECT_DOUBLE_EQ(_mixer->Position(held), 0.5);
    _mixer->Resume(held);
    EXPECT_TRUE(_mixer->WaitUntil([&] { return _mixer->Position(held) > 0.5; }, kMaxWaitSeconds));
}

// Main-thread changes race the callback; the sanitizer build catches torn state or a voice
// freed under the mixer.
TEST_F(Sdl2MixerDummyTests, VoiceChangesAreSafeWhileMixing) {
    auto clip = Tone(0.02);
    std::vector<VoiceId> ids;
    for (int i = 0; i < 4000; ++i) {
        ids.push_back(_mixer->Play(clip, {.pitch = 0.5f + (i % 7) * 0.25f, .loop = i % 3 == 0}));
        const VoiceId& some = ids[static_cast<std::size_t>(i * 7919) % ids.size()];
        switch (i % 5) {
            case 0:
                _mixer->Stop(some);
                break;
            case 1:
                _mixer->SetPitch(some, 1.7f);
                break;
            case 2:
                _mixer->Pause(some);
                break;
            case 3:
                _mixer->SetGains(some, 0.2f, 0.9f);
                break;
            default:
                _mixer->Seek(some, 0.01);
                break;
        }
        if (_mixer->VoiceCount() > Mixer::kMaxVoices / 2) _mixer->StopAll();
    }
    _mixer->StopAll();
    EXPECT_EQ(_mixer->VoiceCount(), 0);
}

}  // namespace
}  // namespace engine
