/*
 * Checks what the audio system does across sources: spatial gains from the listener, choice of
 * listener, pausing, master volume, mixer replacement and type registration. Tests about gains
 * install a RecordingMixer and read the last voice parameters sent, while tests about timing step
 * the NullMixer and read play heads and voice counts. Gains are sent when a source starts and
 * again during a frame step, so a moved object is heard after the next step. Pausing exists at
 * three levels, per source, per listener and for the whole application, and the tests check that
 * releasing one does not release another.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/audio/AudioRegistration.h"
#include "engine/core/World.h"
#include "tests/engine/audio/AudioComponentFixture.h"

namespace engine::testing {
namespace {

using AudioSystemTests = AudioComponentTests;

// A source straight ahead of a listener at the origin facing +Z, so both ears hear the same.
struct RolloffCase {
    std::string name;
    RolloffMode mode;
    float spatialBlend;
    float minDistance;
    float maxDistance;
    // Keys pair distance as a fraction of maxDistance with a gain; empty for modes that do not use
    // a curve.
    std::vector<RolloffKey> curve;
    float distance;
    // Gain per ear without the source volume, which travels to the voice separately.
    float expectedGain;
};

class AudioSpatialGainTests : public AudioComponentTests,
                              public ::testing::WithParamInterface<RolloffCase> {};

TEST_P(AudioSpatialGainTests, VolumeAndRolloffReachTheVoice) {
    const RolloffCase& c = GetParam();
    RecordingMixer& mixer = InstallRecordingMixer();
    MakeListener({0, 0, 0});
    AudioSource& source = MakeSource(Clip(1.0), [&](AudioSource& s) {
        s.volume = 0.8f;
        s.spatialBlend = c.spatialBlend;
        s.rolloffMode = c.mode;
        s.minDistance = c.minDistance;
        s.maxDistance = c.maxDistance;
        s.customRolloffCurve = c.curve;
    });
    // Set before Play, because the first check reads the gains sent at the start, before a frame
    // has run.
    source.transform().SetPosition({0, 0, c.distance});
    source.Play();
    // Right from the start, and again after the frame's sync.
    for (int frame = 0; frame < 2; ++frame) {
        const VoiceParams voice = mixer.Last();
        // Volume stays 0.8 whatever the distance; rolloff appears only in the ear gains.
        EXPECT_FLOAT_EQ(voice.volume, 0.8f);
        EXPECT_NEAR(voice.leftGain, c.expectedGain, 1e-5f);
        EXPECT_NEAR(voice.rightGain, c.expectedGain, 1e-5f);
        StepFrames(1);
    }
}

// At 7.5 of 10 the fraction is 0.75, halfway between the keys at 0.5 and 1, so the gain is halfway
// between 0.25 and 0: 0.125.
const std::vector<RolloffKey> kCurve = {{0.f, 1.f}, {0.5f, 0.25f}, {1.f, 0.f}};

// Linear gain is 1 - distance / maxDistance, so 5 of 10 gives 0.5, and minDistance 1 does not
// enter. Logarithmic gain is minDistance / distance, 1 / 5 = 0.2, and stays at 1 inside
// minDistance. The blend mixes the flat gain 1 with the rolloff: half of 1 plus half of 0.5 is
// 0.75, and blend 0 ignores distance.
INSTANTIATE_TEST_SUITE_P(
    Modes, AudioSpatialGainTests,
    ::testing::Values(
        RolloffCase{"LinearAtHalfMax", RolloffMode::Linear, 1.f, 1.f, 10.f, {}, 5.f, 0.5f},
        RolloffCase{"LinearBeyondMax", RolloffMode::Linear, 1.f, 1.f, 10.f, {}, 20.f, 0.f},
        RolloffCase{"LogarithmicAtFiveTimesMin", RolloffMode::Logarithmic, 1.f, 1.f, 500.f, {}, 5.f, 0.2f},
        RolloffCase{"LogarithmicInsideMin", RolloffMode::Logarithmic, 1.f, 2.f, 500.f, {}, 1.f, 1.f},
        RolloffCase{"CustomOnAKey", RolloffMode::Custom, 1.f, 1.f, 10.f, kCurve, 5.f, 0.25f},
        RolloffCase{"CustomBetweenKeys", RolloffMode::Custom, 1.f, 1.f, 10.f, kCurve, 7.5f, 0.125f},
        RolloffCase{"HalfBlend", RolloffMode::Linear, 0.5f, 1.f, 10.f, {}, 5.f, 0.75f},
        RolloffCase{"TwoD", RolloffMode::Linear, 0.f, 1.f, 10.f, {}, 5.f, 1.f}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(AudioSystemTests, GainsFollowTheSourceAndListenerEachFrame) {
    RecordingMixer& mixer = InstallRecordingMixer();
    AudioListener& listener = MakeListener({0, 0, 0});
    AudioSource& source = MakeSource(Clip(1.0), [](AudioSource& s) {
        s.spatialBlend = 1.f;
        s.rolloffMode = RolloffMode::Linear;
        s.maxDistance = 10.f;
    });
    source.transform().SetPosition({5, 0, 0});  // to the listener's right
    source.Play();
    // Rolloff at 5 of 10 is 0.5. The ear facing the source keeps it whole; the far ear is cut by
    // the pan depth.
    EXPECT_NEAR(mixer.Last().leftGain, 0.5f * (1.f - kSpatialPanDepth), 1e-5f);
    EXPECT_NEAR(mixer.Last().rightGain, 0.5f, 1e-5f);

    listener.transform().SetEulerAngles({0, 180, 0});  // now it is on the left
    // Distance 2.5 of 10 raises the rolloff to 0.75, so the check below covers turning and moving
    // in one frame.
    source.transform().SetPosition({2.5f, 0, 0});
    StepFrames(1);
    EXPECT_NEAR(mixer.Last().leftGain, 0.75f, 1e-5f);
    EXPECT_NEAR(mixer.Last().rightGain, 0.75f * (1.f - kSpatialPanDepth), 1e-5f);
}

TEST_F(AudioSystemTests, ThreeDSourcesPlayAsTwoDWithoutAListener) {
    RecordingMixer& mixer = InstallRecordingMixer();
    AudioSource& source = MakeSource(Clip(1.0), [](AudioSource& s) {
        s.spatialBlend = 1.f;
        s.rolloffMode = RolloffMode::Linear;
        s.maxDistance = 10.f;
    });
    // With a listener at the origin the gain would be about 0.1, so a gain of 1 shows that
    // distance was ignored.
    source.transform().SetPosition({0, 0, 9});
    source.Play();
    StepFrames(1);
    EXPECT_FLOAT_EQ(mixer.Last().leftGain, 1.f);
    EXPECT_FLOAT_EQ(mixer.Last().rightGain, 1.f);
}

TEST_F(AudioSystemTests, TheFirstEnabledListenerOnAnActiveObjectIsHeard) {
    RecordingMixer& mixer = InstallRecordingMixer();
    AudioListener& near = MakeListener({0, 0, 0}, "near");
    // Ten units from the source, which is maxDistance, so this listener hears gain 0 where the
    // near one hears 0.5. The gain alone tells which one is in use.
    AudioListener& far = MakeListener({0, 0, -5}, "far");
    AudioSource& source = MakeSource(Clip(1.0), [](AudioSource& s) {
        s.spatialBlend = 1.f;
        s.rolloffMode = RolloffMode::Linear;
        s.maxDistance = 10.f;
    });
    source.transform().SetPosition({0, 0, 5});
    source.Play();
    EXPECT_EQ(audio().listener(), &near);
    EXPECT_NEAR(mixer.Last().leftGain, 0.5f, 1e-5f);

    near.SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(audio().listener(), &far);
    EXPECT_NEAR(mixer.Last().leftGain, 0.f, 1e-5f);

    // Deactivating the object, not the component, must also take a listener out of the choice.
    far.gameObject().SetActive(false);
    near.SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(audio().listener(), &near);
    EXPECT_NEAR(mixer.Last().leftGain, 0.5f, 1e-5f);
}

TEST_F(AudioSystemTests, TimeScaleZeroDoesNotStopAudio) {
    // Audio runs on unscaled time: the clip still ends on frame 30 although game time stands
    // still.
    SetTimeScale(0.f);
    AudioSource& source = MakeSource(Clip(0.5));
    source.Play();
    StepFrames(29);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 29 * kFrame, kTimeTolerance);
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSystemTests, ApplicationPausePausesOutput) {
    AudioSource& music = MakeSource(Clip(1.0, "music"));
    AudioSource& held = MakeSource(Clip(1.0, "held"));
    music.Play();
    held.Play();
    StepFrames(6);
    // Paused on its own before the application pause, to show later that resuming the application
    // leaves it alone.
    held.Pause();

    engine().SetPaused(true);
    EXPECT_TRUE(audio().outputPaused());
    EXPECT_TRUE(music.isPlaying()) << "the source stays playing; only the output is held";
    engine().Step(2.0);  // a driver does not step while paused; even so nothing may move
    EXPECT_NEAR(music.time(), 0.1, kTimeTolerance);
    AudioSource& late = MakeSource(Clip(1.0, "late"));
    late.Play();  // started during the pause: held with the rest
    engine().Step(kFrame);
    EXPECT_NEAR(late.time(), 0.0, kTimeTolerance);

    engine().SetPaused(false);
    EXPECT_FALSE(audio().outputPaused());
    // The first frame after resuming carries the paused wall time; nothing sounded then.
    engine().Step(30.0);
    EXPECT_TRUE(music.isPlaying());
    // Of the 30 s passed in, the head moves by a single frame; taking it whole would have ended
    // the 1 s clip.
    EXPECT_NEAR(music.time(), 0.1 + kFrame, kTimeTolerance);
    EXPECT_NEAR(late.time(), kFrame, kTimeTolerance);
    StepFrames(1);
    EXPECT_NEAR(music.time(), 0.1 + 2 * kFrame, kTimeTolerance);
    // A source paused on its own stays paused when the application resumes.
    EXPECT_FALSE(held.isPlaying());
    EXPECT_NEAR(held.time(), 0.1, kTimeTolerance);
}

TEST_F(AudioSystemTests, ListenerPauseHoldsEveryVoiceUntilReleased) {
    AudioSource& source = MakeSource(Clip(1.0));
    AudioSource& paused = MakeSource(Clip(1.0, "paused"));
    source.Play();
    paused.Play();
    // Paused before a frame has run, so its head is still at 0.
    paused.Pause();
    StepFrames(6);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    source.PlayOneShot(Clip(0.25, "effect"));
    // Two seconds, longer than any clip here, so a voice that was not held would have ended.
    StepFrames(120);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1, kTimeTolerance);
    EXPECT_EQ(nullMixer().VoiceCount(), 3) << "the one-shot started held and cannot have ended";

    AudioListener::SetPause(false);
    paused.Play();  // a fresh Play is not held
    StepFrames(15);
    // 0.1 s before the hold plus 15 frames, 0.25 s, after it.
    EXPECT_NEAR(source.time(), 0.35, kTimeTolerance);
    EXPECT_NEAR(paused.time(), 0.25, kTimeTolerance);
    EXPECT_EQ(nullMixer().VoiceCount(), 2) << "the one-shot played its 0.25 s once released";
}

TEST_F(AudioSystemTests, ListenerVolumeIsTheMasterVolumeOfEveryMixer) {
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(nullMixer().MasterVolume(), 0.25f);
    RecordingMixer& mixer = InstallRecordingMixer();
    // The new mixer was given the current master volume on installation, without another SetVolume
    // call.
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.25f);
    AudioListener::SetVolume(3.f);
    // The value is clamped to 1 before it is stored, so the getter and the mixer agree.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 1.f);
}

TEST_F(AudioSystemTests, ANewMixerCarriesSoundingVoicesOnAtTheirPlayHeads) {
    AudioSource& source = MakeSource(Clip(1.0));
    source.Play();
    source.PlayOneShot(Clip(2.0, "effect"));
    StepFrames(30);
    // Kept for comparing addresses only, since SetMixer replaces the mixer it points to. The new
    // mixer is built while the old one still exists, so the two addresses must differ.
    NullMixer* before = audio().nullMixer();
    audio().SetMixer(std::make_unique<NullMixer>());
    ASSERT_NE(audio().nullMixer(), nullptr);
    EXPECT_NE(audio().nullMixer(), before);
    EXPECT_EQ(nullMixer().VoiceCount(), 2);
    EXPECT_NEAR(source.time(), 0.5, kTimeTolerance);
    // Half of the 1 s clip is left, 30 frames. A voice restarted at 0 by the swap would still be
    // playing after them.
    StepFrames(29);
    EXPECT_TRUE(source.isPlaying());
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
    // The 2 s one-shot is at 1 s and sounds on.
    EXPECT_EQ(nullMixer().VoiceCount(), 1);

    audio().SetMixer(std::make_unique<RecordingMixer>());
    EXPECT_EQ(audio().nullMixer(), nullptr);
    // Read through mixer(), because nullMixer() is null while another kind of mixer is installed.
    EXPECT_EQ(audio().mixer().VoiceCount(), 1);
    audio().SetMixer(nullptr);
    EXPECT_NE(audio().nullMixer(), nullptr) << "no mixer means the headless one";
}

TEST_F(AudioSystemTests, ComponentsAreCreatableByNameWithTheirFields) {
    RegisterAudioTypes();
    const TypeDesc* sourceType = TypeRegistry::Find("AudioSource");
    ASSERT_NE(sourceType, nullptr);
    ASSERT_TRUE(sourceType->create);
    // create returns a raw pointer that the caller owns.
    std::unique_ptr<Object> made(sourceType->create());
    EXPECT_NE(dynamic_cast<AudioSource*>(made.get()), nullptr);
    for (const char* field : {"clip", "volume", "pitch", "loop", "playOnAwake", "mute", "spatialBlend",
                              "minDistance", "maxDistance", "rolloffMode", "customRolloffCurve"})
        EXPECT_NE(sourceType->FindField(field), nullptr) << field;
    // The field must be registered with exactly this type; a shared_ptr to a non-const clip would
    // not match.
    EXPECT_EQ(sourceType->FindField("clip")->type, std::type_index(typeid(std::shared_ptr<const AudioClip>)));
    EXPECT_EQ(sourceType->FindField("rolloffMode")->type, std::type_index(typeid(RolloffMode)));

    const TypeDesc* listenerType = TypeRegistry::Find("AudioListener");
    ASSERT_NE(listenerType, nullptr);
    GameObject* object = GameObject::Create("ears");
    object->AddComponent(*listenerType);
    // A listener added through its type descriptor must reach the audio system just like one added
    // directly.
    EXPECT_EQ(audio().listener(), object->GetComponent<AudioListener>());
}

}  // namespace
}  // namespace engine::testing
