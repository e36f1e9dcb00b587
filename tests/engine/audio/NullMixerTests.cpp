#include "engine/audio/NullMixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/CaseNames.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;  // the headless driver's fixed frame

// A mixer stepped the way the engine steps it: one Advance per frame.
class NullMixerTests : public ::testing::Test {
protected:
    // A silent clip of `seconds` at 44.1 kHz (a rate that is no multiple of the frame rate).
    static std::shared_ptr<const AudioClip> Clip(double seconds) {
        const auto frames = static_cast<std::int64_t>(seconds * 44100);
        return AudioClip::Create("clip", frames, 1, 44100,
                                 std::vector<float>(static_cast<std::size_t>(frames)));
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) _mixer.Advance(kFrameSeconds);
    }

    testing::LogCapture _log;
    NullMixer _mixer;
};

TEST_F(NullMixerTests, OneShotStopsPlayingAtItsLength) {
    const VoiceId id = _mixer.Play(Clip(1.0));
    ASSERT_TRUE(id);
    EXPECT_TRUE(_mixer.IsPlaying(id));
    StepFrames(59);
    EXPECT_TRUE(_mixer.IsPlaying(id));
    EXPECT_NEAR(_mixer.Position(id), 59 * kFrameSeconds, 1e-9);
    StepFrames(1);
    EXPECT_FALSE(_mixer.IsPlaying(id));
    EXPECT_FALSE(_mixer.IsPaused(id));
    EXPECT_EQ(_mixer.Position(id), 0.0);
    EXPECT_EQ(_mixer.VoiceCount(), 0);
}

TEST_F(NullMixerTests, LoopingVoiceWrapsAndKeepsPlaying) {
    const VoiceId id = _mixer.Play(Clip(1.0), {.loop = true});
    StepFrames(150);
    EXPECT_TRUE(_mixer.IsPlaying(id));
    EXPECT_NEAR(_mixer.Position(id), 0.5, 1e-9);
    // Turning the loop off lets the current lap finish and end the voice.
    _mixer.SetLoop(id, false);
    StepFrames(29);
    EXPECT_TRUE(_mixer.IsPlaying(id));
    StepFrames(1);
    EXPECT_FALSE(_mixer.IsPlaying(id));
}

TEST_F(NullMixerTests, PauseHoldsThePositionAndResumeContinuesFromIt) {
    const VoiceId id = _mixer.Play(Clip(1.0));
    StepFrames(30);
    _mixer.Pause(id);
    EXPECT_FALSE(_mixer.IsPlaying(id));
    EXPECT_TRUE(_mixer.IsPaused(id));
    StepFrames(120);  // long past the clip's end had it kept running
    EXPECT_TRUE(_mixer.IsPaused(id));
    EXPECT_NEAR(_mixer.Position(id), 0.5, 1e-9);

    _mixer.Resume(id);
    EXPECT_TRUE(_mixer.IsPlaying(id));
    StepFrames(29);
    EXPECT_TRUE(_mixer.IsPlaying(id));
    StepFrames(1);
    EXPECT_FALSE(_mixer.IsPlaying(id));
}

struct PitchCase {
    float pitch;
    int framesToEnd;  // frames of 1/60 s for a 1 s clip
};

class NullMixerPitchTests : public NullMixerTests, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(NullMixerPitchTests, PitchScalesTheDuration) {
    const PitchCase c = GetParam();
    const VoiceId id = _mixer.Play(Clip(1.0), {.pitch = c.pitch});
    StepFrames(c.framesToEnd - 1);
    EXPECT_TRUE(_mixer.IsPlaying(id));
    StepFrames(1);
    EXPECT_FALSE(_mixer.IsPlaying(id));
}

TEST_P(NullMixerPitchTests, PitchChangedMidwayAppliesFromThen) {
    const PitchCase c = GetParam();
    const VoiceId id = _mixer.Play(Clip(2.0));
    StepFrames(60);  // one second at pitch 1; one second of clip left
    _mixer.SetPitch(id, c.pitch);
    StepFrames(c.framesToEnd - 1);
    EXPECT_TRUE(_mixer.IsPlaying(id));
    StepFrames(1);
    EXPECT_FALSE(_mixer.IsPlaying(id));
}

INSTANTIATE_TEST_SUITE_P(
    Pitches, NullMixerPitchTests,
    ::testing::Values(PitchCase{1.f, 60}, PitchCase{2.f, 30}, PitchCase{0.5f, 120}, PitchCase{1.5f, 40}),
    tvr::testing::NameFrom([](const PitchCase& row) { return "pitch " + tvr::testing::Text(row.pitch); }));

TEST_F(NullMixerTests, StoppedVoiceIsGoneAndItsIdStaysDead) {
    auto clip = Clip(1.0);
    const VoiceId first = _mixer.Play(clip, {.loop = true});
    _mixer.Stop(first);
    EXPECT_FALSE(_mixer.IsPlaying(first));
    EXPECT_EQ(_mixer.VoiceCount(), 0);

    const VoiceId second = _mixer.Play(clip, {.loop = true});
    EXPECT_NE(first, second);
    // Calls through the stale id must not reach the new voice.
    _mixer.Pause(first);
    _mixer.Stop(first);
    EXPECT_TRUE(_mixer.IsPlaying(second));
    // Calls on no voice at all are harmless.
    _mixer.Stop(VoiceId{});
    _mixer.Resume(VoiceId{});
    EXPECT_FALSE(_mixer.IsPlaying(VoiceId{}));

    _mixer.StopAll();
    EXPECT_FALSE(_mixer.IsPlaying(second));
    EXPECT_EQ(_mixer.VoiceCount(), 0);
}

TEST_F(NullMixerTests, StartAndSeekMoveTheHeadWithinTheClip) {
    const VoiceId id = _mixer.Play(Clip(1.0), {.startSeconds = 0.75});
    EXPECT_NEAR(_mixer.Position(id), 0.75, 1e-9);
    StepFrames(14);
    EXPECT_TRUE(_mixer.IsPlaying(id));
    _mixer.Seek(id, 0.25);
    StepFrames(44);
    EXPECT_TRUE(_mixer.IsPlaying(id));
    StepFrames(1);
    EXPECT_FALSE(_mixer.IsPlaying(id));

    // Past the end of a one-shot there is nothing to play; a loop wraps into the clip.
    EXPECT_FALSE(_mixer.Play(Clip(1.0), {.startSeconds = 1.0}));
    const VoiceId looped = _mixer.Play(Clip(1.0), {.loop = true, .startSeconds = 2.5});
    EXPECT_NEAR(_mixer.Position(looped), 0.5, 1e-9);
}

TEST_F(NullMixerTests, RefusesWhatCannotPlay) {
    EXPECT_FALSE(_mixer.Play(nullptr));
    EXPECT_EQ(_log.Count(LogLevel::Warning, "without a clip"), 1u);
    EXPECT_FALSE(_mixer.Play(AudioClip::Create("empty", 0, 1, 44100, {})));

    auto clip = Clip(0.1);
    for (int i = 0; i < Mixer::kMaxVoices; ++i) ASSERT_TRUE(_mixer.Play(clip, {.loop = true})) << i;
    EXPECT_FALSE(_mixer.Play(clip));
    EXPECT_EQ(_log.Count(LogLevel::Warning, "voices are in use"), 1u);
    // Freed voices can be used again.
    _mixer.StopAll();
    EXPECT_TRUE(_mixer.Play(clip));
}

TEST_F(NullMixerTests, NonFiniteParametersFallBackInsteadOfStickingTheHead) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const VoiceId id = _mixer.Play(Clip(1.0), {.pitch = nan});
    StepFrames(59);
    EXPECT_TRUE(_mixer.IsPlaying(id));
    StepFrames(1);
    EXPECT_FALSE(_mixer.IsPlaying(id));

    _mixer.SetMasterVolume(nan);
    EXPECT_EQ(_mixer.MasterVolume(), 0.f);
    _mixer.SetMasterVolume(3.f);
    EXPECT_EQ(_mixer.MasterVolume(), 1.f);
}

}  // namespace
}  // namespace engine
