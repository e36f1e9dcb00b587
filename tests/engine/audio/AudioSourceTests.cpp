/*
 * Drives an AudioSource frame by frame and compares what the source reports (playing state, play
 * head) with what the mixer holds (voice count). A typical test builds a source with MakeSource,
 * starts it, steps frames and reads both sides. The frame counts rest on 60 frames per second: a
 * clip of 0.5 s ends on step 30, so tests step to one frame before the end, expect sound, then
 * step once more. A source has one main voice, which Play starts, plus independent one-shot voices
 * from PlayOneShot.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "tests/engine/audio/AudioComponentFixture.h"

namespace engine::testing {
namespace {

using AudioSourceTests = AudioComponentTests;

TEST_F(AudioSourceTests, OneShotClipStopsPlayingAtItsLength) {
    AudioSource& source = MakeSource(Clip(0.5));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    StepFrames(29);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 29 * kFrame, kTimeTolerance);
    // Step 30 brings the head to 0.5 s. The voice must leave the mixer and the system's count in
    // that same step.
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(nullMixer().VoiceCount(), 0);
    EXPECT_EQ(audio().SoundingSourceCount(), 0);
    // Play restarts a finished clip from the start.
    source.Play();
    StepFrames(1);
    EXPECT_NEAR(source.time(), kFrame, kTimeTolerance);
}

TEST_F(AudioSourceTests, LoopingKeepsPlayingAndTurningLoopOffLetsTheLapFinish) {
    AudioSource& source = MakeSource(Clip(1.0), [](AudioSource& s) { s.loop = true; });
    source.Play();
    StepFrames(90);
    EXPECT_TRUE(source.isPlaying());
    // 90 frames are 1.5 s, so the head has wrapped once and stands at 0.5 s.
    EXPECT_NEAR(source.time(), 0.5, kTimeTolerance);
    source.loop = false;
    // Half a lap, 30 frames, is left when the loop is turned off: 29 still sound and the next one
    // ends the voice.
    StepFrames(29);
    EXPECT_TRUE(source.isPlaying());
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTests, PauseHoldsThePositionAndUnPauseResumesFromIt) {
    AudioSource& source = MakeSource(Clip(1.0));
    source.Play();
    StepFrames(12);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    StepFrames(120);  // longer than the clip: a held voice must not end
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2, kTimeTolerance);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    StepFrames(6);
    EXPECT_NEAR(source.time(), 0.3, kTimeTolerance);
    // The head is at 0.3 s, so 0.7 s or 42 frames remain; the 120 held frames must not count.
    StepFrames(41);
    EXPECT_TRUE(source.isPlaying());
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTests, PlayOneShotKeepsTheClipAndItsVoiceEndsOnItsOwn) {
    const auto music = Clip(2.0, "music");
    AudioSource& source = MakeSource(music, [](AudioSource& s) { s.loop = true; });
    source.Play();
    source.PlayOneShot(Clip(0.25, "effect"), 0.5f);
    source.PlayOneShot(Clip(0.5, "effect2"));
    EXPECT_EQ(source.clip, music);
    EXPECT_EQ(nullMixer().VoiceCount(), 3);
    // 15 frames are 0.25 s and end the first effect; the next 15 reach 0.5 s and end the second,
    // leaving the looping main voice.
    StepFrames(15);
    EXPECT_EQ(nullMixer().VoiceCount(), 2);
    StepFrames(15);
    EXPECT_EQ(nullMixer().VoiceCount(), 1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5, kTimeTolerance);
}

TEST_F(AudioSourceTests, OneShotsAloneDoNotCountAsPlayingAndStopEndsThem) {
    AudioSource& source = MakeSource(Clip(1.0));
    source.PlayOneShot(Clip(1.0, "a"));
    source.PlayOneShot(Clip(1.0, "b"));
    // isPlaying speaks for the main voice, so two sounding one-shots still give false.
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    // Play adds the main voice beside the one-shots instead of replacing them.
    EXPECT_EQ(nullMixer().VoiceCount(), 3);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(nullMixer().VoiceCount(), 0);
}

TEST_F(AudioSourceTests, PauseHoldsOneShotsTooAndPlayingANewOneDoesNotReleaseThem) {
    AudioSource& source = MakeSource(Clip(1.0));
    source.PlayOneShot(Clip(0.5, "held"));
    StepFrames(6);
    source.Pause();
    source.PlayOneShot(Clip(0.25, "fresh"));
    StepFrames(15);  // the fresh one-shot ends; the held one stays
    EXPECT_EQ(nullMixer().VoiceCount(), 1);
    source.UnPause();
    // The held one-shot had played 6 of its 30 frames before the pause, so 24 remain: 23 here and
    // the last one below.
    StepFrames(23);
    EXPECT_EQ(nullMixer().VoiceCount(), 1);
    StepFrames(1);
    EXPECT_EQ(nullMixer().VoiceCount(), 0);
}

TEST_F(AudioSourceTests, TimeSeeksWhilePlayingAndSetsTheStartWhileStopped) {
    AudioSource& source = MakeSource(Clip(1.0));
    source.SetTime(0.75f);
    EXPECT_NEAR(source.time(), 0.75, kTimeTolerance);
    source.Play();
    EXPECT_NEAR(source.time(), 0.75, kTimeTolerance);
    // Starting at 0.75 s leaves 0.25 s, which is 15 frames.
    StepFrames(14);
    EXPECT_TRUE(source.isPlaying());
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());

    source.Play();  // the start time was used once; this play starts at 0
    EXPECT_NEAR(source.time(), 0.0, kTimeTolerance);
    source.SetTime(0.5f);
    StepFrames(6);
    EXPECT_NEAR(source.time(), 0.6, kTimeTolerance);
}

TEST_F(AudioSourceTests, PitchAndVolumeChangesApplyToSoundingVoices) {
    AudioSource& source = MakeSource(Clip(2.0));
    source.Play();
    StepFrames(6);
    source.pitch = 2.f;
    StepFrames(1);  // the change reaches the voice at the end of this frame
    StepFrames(6);
    // Six frames at pitch 1 plus the frame that delivers the change make 7; six more at pitch 2
    // cover 12 frames of clip, 19 in total.
    EXPECT_NEAR(source.time(), 7 * kFrame + 12 * kFrame, kTimeTolerance);

    // The mixer is swapped while the voice sounds, so the recorder shows the parameters the source
    // sends on later frames.
    RecordingMixer& mixer = InstallRecordingMixer();
    source.volume = 0.3f;
    StepFrames(1);
    EXPECT_FLOAT_EQ(mixer.Last().volume, 0.3f);
    EXPECT_FLOAT_EQ(mixer.Last().pitch, 2.f);
    source.mute = true;
    StepFrames(1);
    // Mute reaches the mixer as volume 0 on a live voice, so the play head is not lost.
    EXPECT_FLOAT_EQ(mixer.Last().volume, 0.f);
    EXPECT_TRUE(source.isPlaying()) << "a muted source keeps playing";
}

TEST_F(AudioSourceTests, ChangingTheClipStopsTheMainVoice) {
    AudioSource& source = MakeSource(Clip(1.0, "first"));
    source.Play();
    StepFrames(3);
    source.clip = nullptr;
    // The source reports the change at once, while the mixer's voice is checked after the next
    // frame.
    EXPECT_FALSE(source.isPlaying());
    StepFrames(1);
    EXPECT_EQ(nullMixer().VoiceCount(), 0);

    source.clip = Clip(1.0, "second");
    EXPECT_FALSE(source.isPlaying()) << "a new clip waits for Play";
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.0, kTimeTolerance);
}

// Every way a source goes away or goes quiet leaves no voice behind.
struct SilencingCase {
    // Becomes the test name suffix, so it must be unique and use characters GoogleTest accepts.
    std::string name;
    std::function<void(AudioSource&)> silence;
};

class AudioSourceSilencingTests : public AudioComponentTests,
                                  public ::testing::WithParamInterface<SilencingCase> {};

TEST_P(AudioSourceSilencingTests, LeavesNoVoice) {
    // The loop never ends by itself and the one-shot lasts 60 frames, far more than the 4 stepped
    // here, so an empty mixer can only come from the silencing action.
    AudioSource& source = MakeSource(Clip(1.0), [](AudioSource& s) { s.loop = true; });
    source.Play();
    source.PlayOneShot(Clip(1.0, "effect"));
    StepFrames(3);
    ASSERT_EQ(nullMixer().VoiceCount(), 2);
    GetParam().silence(source);
    // The action may have destroyed the source, so from here on the test reads the mixer and the
    // system but not the source.
    StepFrames(1);
    EXPECT_EQ(nullMixer().VoiceCount(), 0);
    EXPECT_EQ(audio().SoundingSourceCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AudioSourceSilencingTests,
    ::testing::Values(SilencingCase{"Destroy", [](AudioSource& s) { Destroy(&s); }},
                      SilencingCase{"DestroyObject", [](AudioSource& s) { Destroy(&s.gameObject()); }},
                      SilencingCase{"DestroyImmediate",
                                    [](AudioSource& s) { DestroyImmediate(&s.gameObject()); }},
                      SilencingCase{"Disable", [](AudioSource& s) { s.SetEnabled(false); }},
                      SilencingCase{"DeactivateParent",
                                    [](AudioSource& s) {
                                        // The source's own object is never switched off here; it
                                        // goes quiet because its new parent is inactive.
                                        GameObject* parent = GameObject::Create("parent");
                                        s.transform().SetParent(&parent->transform());
                                        parent->SetActive(false);
                                    }}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(AudioSourceTests, PlayOnAwakePlaysAtEveryEnable) {
    AudioSource& source = MakeSource(Clip(1.0), [](AudioSource& s) { s.playOnAwake = true; });
    // No Play call precedes this, so the setup callback must have set playOnAwake before the
    // source was enabled.
    EXPECT_TRUE(source.isPlaying());
    StepFrames(30);
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    // The head stood at 0.5 s before deactivation; 0 shows a fresh start, not a resume.
    EXPECT_NEAR(source.time(), 0.0, kTimeTolerance);
}

TEST_F(AudioSourceTests, PlayingADisabledSourceWarnsAndPlaysNothing) {
    AudioSource& source = MakeSource(Clip(1.0));
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(Clip(1.0, "effect"));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(nullMixer().VoiceCount(), 0);
    // One warning from Play and one from PlayOneShot.
    EXPECT_EQ(log.Count(LogLevel::Warning, "disabled"), 2u);

    // Enabled again so that the null clip, not the disabled state, is what gets reported.
    source.SetEnabled(true);
    source.PlayOneShot(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no clip"), 1u);
    source.clip = nullptr;
    source.Play();  // no clip: silently nothing
    EXPECT_EQ(nullMixer().VoiceCount(), 0);
}

}  // namespace
}  // namespace engine::testing
