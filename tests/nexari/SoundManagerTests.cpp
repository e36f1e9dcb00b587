/*
 * Drives the sound manager through a real hub and checks what reaches the engine's audio sources
 * and mixer. In the first fixture, Sound() builds the hub on first use; tests that need other
 * settings restart the engine and build their own hub. Effect tests turn on three things: the
 * entry key made from name and caller key, the short rate limit in game time, and the switches
 * read from the config asset and the stored data. Music tests follow a single looping source
 * through volume, pause and stop. The last fixture starts the shipped hub template instead and
 * checks that the sounds are there and play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/TypeRegistrations.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentRegistration.h"
#include "engine/core/Scene.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/vendor/ScriptedVendorClients.h"
#include "nexari/FBManager.h"
#include "nexari/PushNotificationManager.h"
#include "nexari/QVBootstrapper.h"
#include "nexari/Sound/SoundElement.h"
#include "nexari/Sound/SoundManager.h"
#include "nexari/Sound/SoundResourcesManager.h"
#include "nexari/VibrationManager.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A hub with the sound manager, its effect source template from the shipped resources and
// the clips of Sounds/Effects and Sounds/Musics.
class SoundManagerTests : public FrameworkTestContext {
protected:
    // The component types are registered before a hub or prefab is made, because loading the
    // SoundElement prefab has to create them by type. Both asset switches start on, so a test that
    // wants silence has to close a gate itself.
    SoundManagerTests() {
        engine::RegisterAudioTypes();
        engine::TypeRegistry::Register<SoundElement>();
        engine::RegisterContentTypes();
        config->SoundEffect = true;
        config->SoundMusic = true;
    }

    // Builds the hub on the first call and hands back the same manager afterwards. The effect
    // template is assigned by hand because the component is added in code and not read from the
    // hub prefab. The raw pointer is kept for the life of the fixture, so a test that calls
    // RestartEngine must make its own hub and not come through here.
    SoundManager& Sound() {
        if (!_sound) {
            QVManager* hub = CreateHub([](engine::GameObject& h) { h.AddComponent<SoundManager>(); });
            _sound = hub->soundManager();
            _sound->pfSoundElement = engine::Resources::Load<engine::Prefab>("Prefabs/SoundElement");
        }
        return *_sound;
    }
    QVDataManager& data() { return *QVManager::instance->dataManager(); }
    // Number of voices in the mixer, which tells a refused play from one that started a sound
    // without returning it.
    int Voices() { return engine::AudioSystem::Get().mixer().VoiceCount(); }
    // Counts direct children of the manager whose name begins with the effect prefix; rfind from
    // position 0 can match at the start only. A source placed under another transform, as spatial
    // plays do, is not counted, and neither is the music source.
    int EffectSources() {
        int n = 0;
        engine::Transform& t = Sound().transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (t.GetChild(i)->gameObject().name.rfind("AudioSourceEffects-", 0) == 0) ++n;
        return n;
    }

private:
    SoundManager* _sound = nullptr;
};

TEST_F(SoundManagerTests, WakesWithItsClipTablesOnAChild) {
    SoundManager& s = Sound();
    EXPECT_EQ(QVManager::instance->soundManager(), &s);
    // The clip tables sit on a child object, not on the manager's own. That the child is found
    // right after the hub is created, with no frame stepped, shows that it is set up while the
    // manager wakes.
    engine::Transform* child = s.transform().Find("SoundResourcesManager");
    ASSERT_NE(child, nullptr);
    auto* tables = child->gameObject().GetComponent<SoundResourcesManager>();
    ASSERT_NE(tables, nullptr);
    EXPECT_TRUE(tables->effects.count("Punch1"));
    EXPECT_TRUE(tables->musics.count("Theme"));
    EXPECT_EQ(s.GetEffectAudioClip("DeathRobot12")->name(), "DeathRobot12");
    EXPECT_EQ(s.GetMusicAudioClip("Theme")->name(), "Theme");
}

TEST_F(SoundManagerTests, SameNameAndKeyWithinDeltaPlaysOnce) {
    SoundManager& s = Sound();
    engine::AudioSource* first = s.PlayEffect("Punch1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "AudioSourceEffects-Punch1");
    // Taken after the first play, so the comparison below measures the refused play alone.
    const int voices = Voices();
    EXPECT_EQ(s.PlayEffect("Punch1"), nullptr);
    EXPECT_EQ(Voices(), voices) << "the refused play sounds nothing";

    // A caller key gives the same clip its own entry, so \"a\" and \"b\" play at once although no
    // game time has passed since the first play. The rate limit then holds for each entry: a
    // second \"a\" is refused. The entries Punch1, Punch1a and Punch1b account for the three
    // sources.
    engine::AudioSource* a = s.PlayEffect("Punch1", 1.f, "a");
    engine::AudioSource* b = s.PlayEffect("Punch1", 1.f, "b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a, first);
    EXPECT_EQ(a->gameObject().name, "AudioSourceEffects-Punch1") << "the caller key is not part of the name";
    EXPECT_EQ(s.PlayEffect("Punch1", 1.f, "a"), nullptr);
    EXPECT_EQ(EffectSources(), 3);

    // These two steps bracket the limit: 0.0167 s after the first play is still too soon, 0.0333 s
    // is enough. A limit moved outside that range breaks one of the two checks.
    StepFrames(1);  // 0.0167 s of game time
    EXPECT_EQ(s.PlayEffect("Punch1"), nullptr);
    StepFrames(1);  // 0.0333 s
    EXPECT_EQ(s.PlayEffect("Punch1"), first) << "the pooled source is reused";
    EXPECT_EQ(EffectSources(), 3);
}

// A string literal converts to bool by a built-in conversion, which C++ prefers over building a
// std::string. Without an overload that takes the literal as text, \"k\" would pick the loop
// parameter and start an endless sound.
TEST_F(SoundManagerTests, TextLiteralKeyIsAKeyNotALoopFlag) {
    SoundManager& s = Sound();
    engine::AudioSource* keyed = s.PlayEffect("Grow", 1.f, 1.1f, "k");
    ASSERT_NE(keyed, nullptr);
    EXPECT_FALSE(keyed->loop);
    // Lookups use the full entry key, the effect name followed directly by the caller key:
    // \"Grow\" and \"k\" give \"Growk\".
    EXPECT_EQ(s.GetEffectAudioSource("Growk"), keyed);
}

TEST_F(SoundManagerTests, RateLimitStandsStillAtTimeScaleZero) {
    SoundManager& s = Sound();
    ASSERT_NE(s.PlayEffect("Win"), nullptr);
    SetTimeScale(0);
    // Thirty frames at scale 0 add no game time, so the entry is as fresh as at the first play.
    // Once the scale is back at 1, two frames bring the 0.0333 s that the limit needs.
    StepFrames(30);
    EXPECT_EQ(s.PlayEffect("Win"), nullptr);
    SetTimeScale(1);
    StepFrames(2);
    EXPECT_NE(s.PlayEffect("Win"), nullptr);
}

TEST_F(SoundManagerTests, EffectsSwitchedOffGiveNoSourceAndNoLogEvenForUnknownNames) {
    struct Row {
        const char* what;
        bool asset;
        bool stored;
        float volume;
    };
    // Each row closes exactly one of three gates and leaves the other two open, so a gate that is
    // not consulted shows up under its own label.
    for (const Row& row : {Row{"asset off", false, true, 1.f}, Row{"stored off", true, false, 1.f},
                           Row{"stored volume 0", true, true, 0.f}}) {
        RestartEngine();
        // Set on every row before the hub is made, so the value of the row before does not carry
        // over.
        config->SoundEffect = row.asset;
        QVManager* hub = CreateHub([](engine::GameObject& h) { h.AddComponent<SoundManager>(); });
        SoundManager& s = *hub->soundManager();
        s.pfSoundElement = engine::Resources::Load<engine::Prefab>("Prefabs/SoundElement");
        hub->dataManager()->SetSoundEffect(row.stored);
        hub->dataManager()->SetSoundEffectVolume(row.volume);
        // Drops what the hub logged while starting, so the count below covers the plays alone. The
        // unknown name has to stay silent too, which means that the gate is checked before the
        // name is looked up.
        log.Clear();
        EXPECT_FALSE(s.CanEffects()) << row.what;
        EXPECT_EQ(s.PlayEffect("Punch1"), nullptr) << row.what;
        EXPECT_EQ(s.PlayEffect("NoSuchEffect"), nullptr) << row.what;
        EXPECT_EQ(s.PlayEffect("Flyloop", 1.f, 1.f, true), nullptr) << row.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Debug), 0u) << row.what;
        EXPECT_EQ(Voices(), 0) << row.what;
    }
}

TEST_F(SoundManagerTests, UnknownNamesLogAndGiveNothing) {
    SoundManager& s = Sound();
    log.ExpectError("[SOUNDMANAGER] EFFECT NOT FOUND NoSuchEffect");
    log.ExpectError("[SOUNDMANAGER] EFFECT NOT FOUND NoSuchClip");
    log.ExpectError("[SOUNDMANAGER] MUSIC NOT FOUND NoSuchMusic");
    log.ExpectError("[SOUNDMANAGER] MUSIC NOT FOUND Punch1");
    EXPECT_EQ(s.PlayEffect("NoSuchEffect"), nullptr);
    // The failed play must not leave an empty source behind under the manager.
    EXPECT_EQ(EffectSources(), 0);
    EXPECT_EQ(s.GetEffectAudioClip("NoSuchClip"), nullptr);
    EXPECT_EQ(s.GetMusicAudioClip("NoSuchMusic"), nullptr);
    EXPECT_EQ(s.GetMusicAudioClip("Punch1"), nullptr) << "an effect is not a music";
    // Four misses give four lines: one play, one effect lookup and two music lookups. Effects and
    // musics are separate tables, so Punch1 counts as a miss among the musics.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
}

TEST_F(SoundManagerTests, StoredVolumeMultipliesTheSetupVolume) {
    SoundManager& s = Sound();
    s.SetEffectsVolume(0.5f);
    engine::AudioSource* source = s.PlayEffect("Grow", 0.8f, 1.2f);
    ASSERT_NE(source, nullptr);
    // 0.8 asked for times 0.5 stored gives 0.4, while the pitch is passed on unscaled. The product
    // is taken when the play starts.
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    EXPECT_FLOAT_EQ(source->pitch, 1.2f);
    s.SetEffectsVolume(1.f);
    EXPECT_FLOAT_EQ(source->volume, 0.4f) << "a source already playing keeps its volume";
}

TEST_F(SoundManagerTests, EffectsVolumeIsClampedAndNonFiniteValuesAreRefused) {
    SoundManager& s = Sound();
    struct Row {
        float in;
        float stored;
    };
    // The rows run in order on one stored value. 1.5 is cut to 1 and -0.2 to 0, then 0.3 is stored
    // as it is. NaN and infinity are refused with an error line, so both must still read the 0.3
    // of the third row.
    for (const Row& row :
         {Row{1.5f, 1.f}, Row{-0.2f, 0.f}, Row{0.3f, 0.3f}, Row{kNaN, 0.3f}, Row{INFINITY, 0.3f}}) {
        if (!std::isfinite(row.in)) log.ExpectError("[SOUNDMANAGER] effects volume");
        s.SetEffectsVolume(row.in);
        EXPECT_FLOAT_EQ(s.GetEffectsVolume(), row.stored) << "set " << row.in;
    }
}

TEST_F(SoundManagerTests, ToggleEffectsWithVolumeZeroStoresOn) {
    SoundManager& s = Sound();
    data().SetSoundEffect(true);
    // Volume 0 makes effects read as off while the stored flag stays true. Toggling negates the
    // off that was read and writes true again; had it negated the stored flag, effects would still
    // be off once the volume returns to 1.
    s.SetEffectsVolume(0.f);
    EXPECT_FALSE(s.AreEffectsEnabled());
    s.ToggleEffects();  // negates what the player sees (off), so it stores on
    s.SetEffectsVolume(1.f);
    EXPECT_TRUE(s.AreEffectsEnabled());
}

TEST_F(SoundManagerTests, LoopingEffectPausesAndResumesWhileOneShotsCannot) {
    SoundManager& s = Sound();
    engine::AudioSource* drums = s.PlayEffect("RythmDrums", 0.5f, 1.f, true);
    ASSERT_NE(drums, nullptr);
    EXPECT_TRUE(drums->loop);
    EXPECT_EQ(drums->clip->name(), "RythmDrums");
    StepFrames(3);
    EXPECT_TRUE(drums->isPlaying());
    s.PauseEffect("RythmDrums");
    EXPECT_FALSE(drums->isPlaying());
    s.UnPauseEffect("RythmDrums");
    EXPECT_TRUE(drums->isPlaying());
    s.PauseEffect("RythmDrums");
    // Two frames let the rate limit pass, since the looping play below would otherwise be refused
    // like any other.
    StepFrames(2);
    EXPECT_EQ(s.PlayEffect("RythmDrums", 0.5f, 1.f, true), drums);
    EXPECT_TRUE(drums->isPlaying()) << "a looping play restarts a paused source";
    // The loop had played three frames, about 0.05 s, before it was paused. A time near 0
    // therefore tells a restart from a resume.
    EXPECT_NEAR(drums->time(), 0.f, 1e-3f);

    // Punch2 has an entry but does not loop, so pausing and resuming it are errors, one line each.
    // NeverPlayed has no entry at all and adds nothing to the count.
    ASSERT_NE(s.PlayEffect("Punch2"), nullptr);
    log.ExpectError("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Punch2");
    s.PauseEffect("Punch2");
    log.ExpectError("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Punch2");
    s.UnPauseEffect("Punch2");
    s.PauseEffect("NeverPlayed");
    s.UnPauseEffect("NeverPlayed");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "a key never played is a silent no-op";
}

TEST_F(SoundManagerTests, StopAndSourceLookupNeedAnEntry) {
    SoundManager& s = Sound();
    engine::AudioSource* fly = s.PlayEffect("Flyloop", 1.f, 1.1f, true, "rocket");
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(s.GetEffectAudioSource("Flyloop"), nullptr);
    // The two adjacent literals join into \"Flylooprocket\", the entry key made of the effect name
    // and the caller key.
    EXPECT_EQ(s.GetEffectAudioSource("Flyloop"
                                     "rocket"),
              fly);
    s.StopEffect(
        "Flyloop"
        "rocket");
    EXPECT_FALSE(fly->isPlaying());
    s.StopEffect("Flyloop");
    log.ExpectError("[SOUNDMANAGER] EFFECT NOT FOUND Flyloop");
    // Asking for the source and stopping under the bare name log one line each, because that key
    // has no entry. Stopping under the full key logs none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(SoundManagerTests, SpatialSourceStaysWithItsParentAndGoesWithIt) {
    SoundManager& s = Sound();
    engine::GameObject* robot = engine::GameObject::Create("Robot");
    robot->transform().SetPosition({5, 0, 2});
    engine::AudioSource* source = s.PlayEffect("Grow", 1.f, 1.f, &robot->transform(), 20.f);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->transform().parent(), &robot->transform());
    // A local position of zero puts the source exactly on the robot, so it moves with it and does
    // not stay at the point where the play began.
    EXPECT_EQ(source->transform().localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(source->spatialBlend, 1.f);
    EXPECT_EQ(source->maxDistance, 20.f);
    EXPECT_EQ(source->rolloffMode, engine::RolloffMode::Custom);
    EXPECT_FALSE(source->customRolloffCurve.empty()) << "the template carries the curve";

    // Waits out the rate limit, so that the next play is accepted. It passes no parent, yet it
    // finds the pooled source under the same key and leaves it on the robot.
    StepFrames(2);
    EXPECT_EQ(s.PlayEffect("Grow"), source);
    EXPECT_EQ(source->transform().parent(), &robot->transform()) << "later plays stay positioned";

    // The source is a child of the robot and is destroyed with it, so the entry under \"Grow\" has
    // to go too. The next plain play then builds a new source under the manager with a spatial
    // blend of 0, showing that nothing of the old setup is reused.
    engine::Destroy(robot);
    StepFrames(2);
    engine::AudioSource* fresh = s.PlayEffect("Grow");
    ASSERT_NE(fresh, nullptr) << "the entry left with its source";
    EXPECT_EQ(fresh->transform().parent(), &s.transform());
    EXPECT_EQ(fresh->spatialBlend, 0.f);
}

TEST_F(SoundManagerTests, OldElementsDestructionKeepsTheNewerEntry) {
    SoundManager& s = Sound();
    engine::AudioSource* first = s.PlayEffect("Punch3");
    ASSERT_NE(first, nullptr);
    engine::GameObject* oldElement = &first->gameObject();
    engine::DestroyImmediate(first);  // the source goes, its element stays
    // No frame has passed since the first play, so an entry that was still counted would refuse
    // this one. It succeeds because the entry is dropped once its source is gone.
    engine::AudioSource* second = s.PlayEffect("Punch3");
    ASSERT_NE(second, nullptr) << "an entry whose source is gone is pruned";
    EXPECT_NE(&second->gameObject(), oldElement);
    // The old element now goes while its key belongs to the second source. Its cleanup may remove
    // an entry that is its own but not this one. If it did remove it, the play below would find no
    // entry and start a third source instead of being refused.
    engine::DestroyImmediate(oldElement);
    EXPECT_EQ(s.PlayEffect("Punch3"), nullptr) << "still cooling down on the newer entry";
    EXPECT_EQ(s.GetEffectAudioSource("Punch3"), second);
}

TEST_F(SoundManagerTests, MusicIsGatedAndCreatedOnFirstPlay) {
    struct Row {
        const char* what;
        bool asset;
        bool stored;
        float volume;
    };
    for (const Row& row : {Row{"asset off", false, true, 1.f}, Row{"stored off", true, false, 1.f},
                           Row{"stored volume 0", true, true, 0.f}}) {
        RestartEngine();
        config->SoundMusic = row.asset;
        QVManager* hub = CreateHub([](engine::GameObject& h) { h.AddComponent<SoundManager>(); });
        hub->dataManager()->SetSoundMusic(row.stored);
        hub->dataManager()->SetSoundMusicVolume(row.volume);
        SoundManager& s = *hub->soundManager();
        s.PlayMusic("Theme");
        // The unknown name is refused by the closed gate before it is looked up, so no error is
        // expected here and no music source is created for it.
        s.PlayMusic("NoSuchMusic");
        EXPECT_EQ(s.GetMusicAudiosource(), nullptr) << row.what;
        EXPECT_EQ(s.transform().Find("AudioSourceMusics"), nullptr) << row.what;
    }
}

TEST_F(SoundManagerTests, MusicVolumeIsTheRequestTimesTheStoredVolume) {
    SoundManager& s = Sound();
    // before the first play there is no source: these do nothing
    s.PauseMusic();
    s.UnPauseMusic();
    s.StopMusic();
    s.CheckStartStopMusic();
    s.SetMusicVolume();
    data().SetSoundMusicVolume(0.8f);
    s.PlayMusic("Theme", 0.5f);
    engine::AudioSource* music = s.GetMusicAudiosource();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject().name, "AudioSourceMusics");
    EXPECT_EQ(music->clip->name(), "Theme");
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0.4f);

    // The source remembers the 0.5 of the play request apart from the stored volume. Storing 0.2
    // gives 0.5 x 0.2 = 0.1, and storing 0.6 below gives 0.3 once it is applied.
    s.SetMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(s.GetMusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(music->volume, 0.1f);
    // Written straight to the data manager, so the sound manager has to be called before the
    // playing source takes the new value.
    data().SetSoundMusicVolume(0.6f);
    s.SetMusicVolume();
    EXPECT_FLOAT_EQ(music->volume, 0.3f) << "-1 only re-applies";
    EXPECT_FLOAT_EQ(s.GetMusicVolume(), 0.6f);
    // 4 is above the range and is stored as 1. NaN is refused with an error line and leaves that 1
    // in place.
    s.SetMusicVolume(4.f);
    EXPECT_FLOAT_EQ(s.GetMusicVolume(), 1.f);
    log.ExpectError("[SOUNDMANAGER] music volume");
    s.SetMusicVolume(kNaN);
    EXPECT_FLOAT_EQ(s.GetMusicVolume(), 1.f);

    log.ExpectError("[SOUNDMANAGER] MUSIC NOT FOUND Other");
    s.PlayMusic("Other", 0.5f);
    EXPECT_EQ(music->clip->name(), "Theme") << "an unknown name keeps what the source had";
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundManagerTests, MusicPauseFollowsTheSwitches) {
    SoundManager& s = Sound();
    s.PlayMusic("Theme");
    engine::AudioSource* music = s.GetMusicAudiosource();
    ASSERT_NE(music, nullptr);
    s.PauseMusic();
    EXPECT_FALSE(music->isPlaying());
    s.EnableMusic(false);
    s.UnPauseMusic();
    EXPECT_FALSE(music->isPlaying()) << "no resume while music is off";
    s.EnableMusic(true);
    s.UnPauseMusic();
    EXPECT_TRUE(music->isPlaying());

    s.EnableMusic(false);
    EXPECT_TRUE(music->isPlaying()) << "storing the switch alone does not pause";
    s.CheckStartStopMusic();
    EXPECT_FALSE(music->isPlaying());
    // The asset switch is off while the stored one is on. CheckStartStopMusic still resumes the
    // music, although the asset switch is one of the gates for starting music with PlayMusic.
    config->SoundMusic = false;
    s.EnableMusic(true);
    s.CheckStartStopMusic();
    EXPECT_TRUE(music->isPlaying()) << "the check follows the stored flag only";

    // Unlike EnableMusic, the toggle applies the new value at once: it stores off and the music
    // falls silent without a separate check.
    s.ToggleMusic();
    EXPECT_FALSE(data().GetSoundMusic());
    EXPECT_FALSE(music->isPlaying());

    // Music is switched on again first, so the silence below comes from StopMusic and not from the
    // switch. Stopping takes the clip away but keeps the source object.
    s.ToggleMusic();
    s.StopMusic();
    EXPECT_EQ(music->clip, nullptr);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(s.GetMusicAudiosource(), music) << "the source stays";
}

// The shipped hub template, started as the app starts it.
class ShippedMediaTests : public FrameworkTestContext {
protected:
    // The start hooks are cleared before Register adds the hub's own; in the other order the hook
    // would be lost and Start would make no hub. Clearing the cache makes the test load the
    // templates anew.
    ShippedMediaTests() {
        for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
        engine::Resources::ClearCache();
        engine::SceneManager::ClearBeforeFirstSceneLoad();
        QVBootstrapper::Register();
    }
    // Hooks and cached resources are static and outlive the fixture, so they are dropped here
    // before the next test starts an engine.
    ~ShippedMediaTests() override {
        engine::SceneManager::ClearBeforeFirstSceneLoad();
        engine::Resources::ClearCache();
    }

    // Being a member, it is constructed before the constructor body runs, so the scripted clients
    // exist before the hub is started. Their call records are what the test reads.
    engine::ScriptedVendorClients vendors;
};

TEST_F(ShippedMediaTests, HubTemplateCarriesTheMediaManagersAndEveryGameSound) {
    engine().Start();
    StepFrames(1);  // the hub reports missing managers on its first frame
    QVManager* hub = QVManager::instance.get();
    ASSERT_NE(hub, nullptr);
    EXPECT_NE(hub->vibrationManager(), nullptr);
    EXPECT_NE(hub->fbManager(), nullptr);
    EXPECT_NE(hub->pushNotificationManager(), nullptr);
    EXPECT_EQ(vendors.social().calls().Count("Init"), 1u) << "the shipped settings name a social application";
    EXPECT_EQ(vendors.analytics().calls().Count("CheckAndFixDependenciesAsync"), 1u);
    SoundManager* sound = hub->soundManager();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->pfSoundElement, nullptr);

    std::vector<std::string> names = {
        "Win",          "Lose",        "RythmDrums", "ElectrikCharge",  "RobotHappy",
        "RobotStun",    "RobotKiller", "TvGreyness", "SwitchOffTv1",    "WhooshWind",
        "Flyloop",      "Explosion",   "CreateHole", "OpenDoorFreezer", "CloseDoorFreezer",
        "Grow",         "Shrink",      "PushOnOff",  "LaserSatellite",  "MeteorExplosion",
        "IceExplosion", "Blackhole",   "Woosh",      "HowlingWind"};
    // Appends numbered names starting at 1: series(\"Punch\", 3) adds Punch1, Punch2 and Punch3.
    // With the 24 names above, the eight series bring the list to 62.
    auto series = [&](const std::string& base, int last) {
        for (int n = 1; n <= last; ++n) names.push_back(base + std::to_string(n));
    };
    series("AttackMan", 5);
    series("Punch", 3);
    series("DeathRobot", 12);
    series("Footstep_Wood", 4);
    series("Footstep_Spider", 4);
    series("Cat", 5);
    series("FightCartoon", 2);
    series("DiscoSound", 3);
    for (const std::string& name : names) {
        auto clip = sound->GetEffectAudioClip(name);
        ASSERT_NE(clip, nullptr) << name;
        // The clips must be mono at 22050 Hz. A length above 0.02 s means more than 441 samples,
        // which catches a clip that loads but holds next to nothing.
        EXPECT_EQ(clip->frequency(), 22050) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_GT(clip->length(), 0.02) << name;
    }
    EXPECT_NE(sound->GetMusicAudioClip("Theme"), nullptr);

    engine::AudioSource* punch = sound->PlayEffect("Punch1", 1.f, 1.f);
    ASSERT_NE(punch, nullptr);
    EXPECT_FALSE(punch->playOnAwake);
    // The element on the played object must point back to the very source that was returned.
    EXPECT_EQ(punch->GetComponent<SoundElement>()->audioSource.get(), punch);
    sound->PlayMusic("Theme");
    ASSERT_NE(sound->GetMusicAudiosource(), nullptr);
    EXPECT_TRUE(sound->GetMusicAudiosource()->isPlaying());
}

}  // namespace
}  // namespace nexari::testing
