/*
 * Renders clips into interleaved stereo buffers and checks the samples one by one. Tests start
 * voices with Play, pull frames through the Mix helper and compare the result with values worked
 * out by hand. Constant clips expose errors in gain, summing and clip length, while ramp clips
 * expose errors in position, interpolation and looping. Mix plays the part of the output thread:
 * it moves the play heads and marks ended voices, while their clips are released by a later call
 * on the control side.
 */
#include "engine/audio/SoftwareMixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/CaseNames.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// A clip at this rate and pitch 1 advances one clip frame per output frame, which keeps expected
// values easy to count.
constexpr int kOutputRate = 48000;

class SoftwareMixerTests : public ::testing::Test {
protected:
    static std::shared_ptr<const AudioClip> Constant(float value, std::int64_t frames,
                                                     int rate = kOutputRate) {
        return AudioClip::Create("constant", frames, 1, rate,
                                 std::vector<float>(static_cast<std::size_t>(frames), value));
    }

    // Mono clip whose frame i holds i * scale: interpolation errors show up as wrong values.
    static std::shared_ptr<const AudioClip> Ramp(std::int64_t frames, int rate, float scale = 1e-4f) {
        // The default scale keeps the longest ramp here, 4000 frames, below 0.4, so clamping at 1
        // never hides a wrong value.
        std::vector<float> data(static_cast<std::size_t>(frames));
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<float>(i) * scale;
        return AudioClip::Create("ramp", frames, 1, rate, std::move(data));
    }

    // Mixes `frames` frames and returns them interleaved (left, right).
    std::vector<float> Mix(int frames) {
        // 123 lies outside the range of mixed samples, so a sample that the mixer fails to write
        // stands out.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2, 123.f);
        _mixer.Mix(out.data(), frames);
        return out;
    }

    // Declared before the mixer, so it is built first and destroyed last and covers the mixer's
    // whole life.
    testing::LogCapture _log;
    SoftwareMixer _mixer{kOutputRate};
};

TEST_F(SoftwareMixerTests, ConstantClipAtHalfVolumeMixesToHalf) {
    _mixer.Play(Constant(1.f, 1000), {.volume = 0.5f});
    const std::vector<float> out = Mix(500);
    for (float sample : out) ASSERT_FLOAT_EQ(sample, 0.5f);
}

TEST_F(SoftwareMixerTests, VoicesAddAndTheSumIsClamped) {
    _mixer.Play(Constant(0.5f, 1000), {.volume = 0.5f});
    _mixer.Play(Constant(1.f, 1000), {.volume = 0.5f});
    std::vector<float> out = Mix(10);
    // 0.5 x 0.5 plus 1 x 0.5 is 0.75, still below the limit.
    for (float sample : out) ASSERT_FLOAT_EQ(sample, 0.75f);

    _mixer.Play(Constant(1.f, 1000), {.volume = 0.5f});
    out = Mix(10);
    // The third voice brings the sum to 1.25, which is clamped to 1.
    for (float sample : out) ASSERT_FLOAT_EQ(sample, 1.f);

    // The positive voices must go first, or they would cancel part of the negative sum of -1.5.
    _mixer.StopAll();
    for (int i = 0; i < 3; ++i) _mixer.Play(Constant(-1.f, 1000), {.volume = 0.5f});
    out = Mix(10);
    for (float sample : out) ASSERT_FLOAT_EQ(sample, -1.f);
}

TEST_F(SoftwareMixerTests, GainsAndMasterVolumeScaleEachSide) {
    // A stereo clip with different channels catches a swapped or summed pair.
    auto stereo =
        AudioClip::Create("stereo", 4, 2, kOutputRate, {0.8f, -0.4f, 0.8f, -0.4f, 0.8f, -0.4f, 0.8f, -0.4f});
    _mixer.Play(stereo, {.leftGain = 0.5f, .rightGain = 1.f});
    _mixer.SetMasterVolume(0.5f);
    const std::vector<float> out = Mix(3);
    for (int i = 0; i < 3; ++i) {
        // Left comes to 0.2 and right to -0.2, so a swapped pair shows up as a wrong sign.
        EXPECT_FLOAT_EQ(out[2 * i], 0.8f * 0.5f * 0.5f);
        EXPECT_FLOAT_EQ(out[2 * i + 1], -0.4f * 0.5f);
    }
}

struct RateCase {
    int clipRate;
    float pitch;
    // 24000 x 48000 / (clipRate x pitch); for 32000 Hz at pitch 1.5 that is 24000.
    int outputFramesToEnd;  // for a 24000-frame clip
};

class SoftwareMixerRateTests : public SoftwareMixerTests, public ::testing::WithParamInterface<RateCase> {};

// The head moves clipRate x pitch / outputRate clip frames per output frame: the clip ends on
// exactly the output frame that consumes its last frame, and the position agrees on the way.
TEST_P(SoftwareMixerRateTests, ClipEndsAfterItsResampledLength) {
    const RateCase c = GetParam();
    const VoiceId id = _mixer.Play(Constant(0.25f, 24000, c.clipRate), {.pitch = c.pitch});
    Mix(c.outputFramesToEnd / 2);
    // Position counts seconds of clip, not of output: halfway is 12000 clip frames, 0.5 s at 24000
    // Hz whatever the pitch.
    EXPECT_NEAR(_mixer.Position(id), 24000.0 / c.clipRate / 2, 1e-9);
    // Stops one output frame short of the end, so that the next call starts with the clip's last
    // one.
    const std::vector<float> beforeEnd = Mix(c.outputFramesToEnd / 2 - 1);
    EXPECT_TRUE(_mixer.IsPlaying(id));
    EXPECT_FLOAT_EQ(beforeEnd.back(), 0.25f);
    // The last frame, then silence: nothing held or repeated past the end.
    const std::vector<float> tail = Mix(4);
    EXPECT_FALSE(_mixer.IsPlaying(id));
    EXPECT_FLOAT_EQ(tail[0], 0.25f);
    // Starts at 2 because samples 0 and 1 are the left and right of that last frame.
    for (std::size_t i = 2; i < tail.size(); ++i) EXPECT_EQ(tail[i], 0.f) << i;
}

INSTANTIATE_TEST_SUITE_P(Resampling, SoftwareMixerRateTests,
                         ::testing::Values(RateCase{48000, 1.f, 24000}, RateCase{24000, 1.f, 48000},
                                           RateCase{96000, 1.f, 12000}, RateCase{48000, 2.f, 12000},
                                           RateCase{24000, 0.5f, 96000}, RateCase{32000, 1.5f, 24000}),
                         tvr::testing::NameFrom([](const RateCase& row) {
                             return std::to_string(row.clipRate) + " Hz pitch " +
                                    tvr::testing::Text(row.pitch);
                         }));

TEST_F(SoftwareMixerTests, UpsamplingInterpolatesBetweenFramesAndHoldsTheLast) {
    _mixer.Play(Ramp(1000, 24000));
    // At half a clip frame per output frame, 1000 clip frames fill 2000 output frames; the extra 4
    // must be silent.
    const std::vector<float> out = Mix(2004);
    for (int k = 0; k < 1998; ++k) {
        ASSERT_NEAR(out[2 * k], k * 0.5f * 1e-4f, 1e-7f) << k;
        ASSERT_EQ(out[2 * k], out[2 * k + 1]) << k;
    }
    // Past the last frame a one-shot holds it (no wrap to the first frame), then stops.
    EXPECT_NEAR(out[2 * 1998], 999e-4f, 1e-7f);
    // The head is at 999.5 here with no frame 1000 to blend with. Wrapping to frame 0 would halve
    // the value.
    EXPECT_NEAR(out[2 * 1999], 999e-4f, 1e-7f);
    for (int k = 2000; k < 2004; ++k) EXPECT_EQ(out[2 * k], 0.f) << k;
}

TEST_F(SoftwareMixerTests, PitchedPlaybackReadsBetweenFrames) {
    // 44.1 kHz at pitch 1.1 into 48 kHz: a non-integer step that drifts across frame boundaries.
    _mixer.Play(Ramp(4000, 44100), {.pitch = 1.1f});
    const std::vector<float> out = Mix(2000);
    // Uses the float pitch widened to double, the same value the mixer was given. The tolerance
    // below equals a tenth of a clip frame.
    const double step = 44100.0 * static_cast<double>(1.1f) / kOutputRate;
    for (int k = 0; k < 2000; ++k) ASSERT_NEAR(out[2 * k], k * step * 1e-4, 1e-5) << k;
}

TEST_F(SoftwareMixerTests, LoopWrapsSeamlesslyAcrossMixCalls) {
    const VoiceId id = _mixer.Play(Ramp(100, kOutputRate, 0.01f), {.loop = true});
    std::vector<float> all;
    for (int call = 0; call < 7; ++call) {
        // Calls end at frames 37, 74, 111 and so on, never on a lap boundary at 100 or 200, so
        // both wraps happen inside a call.
        const std::vector<float> out = Mix(37);  // calls that end mid-lap
        all.insert(all.end(), out.begin(), out.end());
    }
    for (int k = 0; k < 7 * 37; ++k) ASSERT_NEAR(all[2 * k], (k % 100) * 0.01f, 1e-6f) << k;
    EXPECT_TRUE(_mixer.IsPlaying(id));
    // 259 frames are two laps of 100 and 59 frames of the third.
    EXPECT_NEAR(_mixer.Position(id), (7 * 37 % 100) / double(kOutputRate), 1e-9);
}

TEST_F(SoftwareMixerTests, LoopOfOneFrameClipAtAnyPitchDoesNotStall) {
    // The step of 0.37 wraps a clip of length 1 about every third output frame, and both
    // neighbours for interpolation are the same frame.
    const VoiceId id = _mixer.Play(Constant(0.5f, 1), {.pitch = 0.37f, .loop = true});
    std::vector<float> out = Mix(64);
    for (float sample : out) ASSERT_FLOAT_EQ(sample, 0.5f);
    // Pitch 0 must neither hang the mix loop nor end or silence the voice.
    _mixer.SetPitch(id, 0.f);
    out = Mix(64);
    for (float sample : out) ASSERT_FLOAT_EQ(sample, 0.5f);
    EXPECT_TRUE(_mixer.IsPlaying(id));
}

TEST_F(SoftwareMixerTests, PausedVoiceIsSilentAndResumesWhereItWas) {
    const VoiceId id = _mixer.Play(Ramp(1000, kOutputRate));
    Mix(100);
    _mixer.Pause(id);
    std::vector<float> out = Mix(50);
    // Exact zero from the first sample: a pause cuts at once, without a fade.
    for (float sample : out) ASSERT_EQ(sample, 0.f);
    _mixer.Resume(id);
    out = Mix(1);
    // Frame 100 of the ramp is 0.01; a head that ran on during the pause would give 0.015.
    EXPECT_NEAR(out[0], 100 * 1e-4f, 1e-7f);
}

TEST_F(SoftwareMixerTests, VolumeChangeRampsInsteadOfJumping) {
    const VoiceId id = _mixer.Play(Constant(1.f, 10000));
    // The voice has to sound at full gain first, so that the change has a level to ramp down from.
    Mix(10);
    _mixer.SetVolume(id, 0.f);
    const std::vector<float> out = Mix(SoftwareMixer::kGainRampFrames + 10);
    EXPECT_GT(out[0], 0.9f);
    // The gain may only fall or hold along the ramp, which rules out steps back up.
    for (int k = 1; k < SoftwareMixer::kGainRampFrames; ++k) ASSERT_LE(out[2 * k], out[2 * (k - 1)]) << k;
    for (int k = SoftwareMixer::kGainRampFrames; k < SoftwareMixer::kGainRampFrames + 10; ++k)
        ASSERT_NEAR(out[2 * k], 0.f, 1e-6f) << k;
}

TEST_F(SoftwareMixerTests, EndedVoiceReleasesItsClipOnTheNextMainThreadCall) {
    auto clip = Constant(1.f, 10);
    // Watches the clip without keeping it alive.
    std::weak_ptr<const AudioClip> watch = clip;
    // Moved in, so the test holds no reference of its own and the mixer's decides the clip's
    // lifetime.
    const VoiceId id = _mixer.Play(std::move(clip));
    Mix(20);
    EXPECT_FALSE(_mixer.IsPlaying(id));
    EXPECT_EQ(_mixer.VoiceCount(), 0);
    // Mixing only marks the voice; the clip is freed off the output thread.
    EXPECT_FALSE(watch.expired());
    // Starting another voice is the call that lets go of the ended voice's clip.
    _mixer.Play(Constant(1.f, 10));
    EXPECT_TRUE(watch.expired());
}

TEST_F(SoftwareMixerTests, SilenceWithoutVoices) {
    const std::vector<float> out = Mix(16);
    // The buffer came in filled with 123, so zeros show that the mixer clears it even with nothing
    // to play.
    for (float sample : out) ASSERT_EQ(sample, 0.f);
}

}  // namespace
}  // namespace engine
