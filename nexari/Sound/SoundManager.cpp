/*
 * Plays sound effects through reusable sources and music through one looping source, both gated by
 * the config, the player's switches and the player's volumes. The PlayEffect overloads all end in
 * _PlayEffect, which finds or creates a SoundElement in _effects under the sound name plus an
 * optional key. Clips come from the SoundResourcesManager created in Awake. Switches and volumes
 * live in QVDataManager and are read afresh on each query, so this class keeps no copy of them.
 */
#include "nexari/Sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "nexari/QVDataManager.h"
#include "nexari/QVManager.h"
#include "nexari/Sound/SoundElement.h"
#include "nexari/Sound/SoundResourcesManager.h"

namespace nexari {
namespace {
constexpr const char* kEffectNotFound = "[SOUNDMANAGER] EFFECT NOT FOUND ";
constexpr const char* kEffectNotLooping = "[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING ";
constexpr const char* kMusicNotFound = "[SOUNDMANAGER] MUSIC NOT FOUND ";
constexpr const char* kEffectObjectPrefix = "AudioSourceEffects-";
constexpr const char* kMusicObjectName = "AudioSourceMusics";

// Null when the hub or its data manager is absent. The getters below then report switches as off
// and volumes as 0, and the setters store nothing.
QVDataManager* Data() {
    QVManager* hub = BaseManager::QVMANAGER.get();
    return hub ? hub->dataManager() : nullptr;
}

const QVConfig* Config() {
    QVManager* hub = BaseManager::QVMANAGER.get();
    return hub ? hub->qvConfig.get() : nullptr;
}
}  // namespace

// Until this has run, _rc is empty and clip lookups end in a "not found" error.
void SoundManager::Awake() {
    if (QVManager* hub = qvManager()) hub->SetManager(this);
    _rc = AddGameObject<SoundResourcesManager>();
}

// ---------------------------------------------------------------- effects

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume, float pitch,
                                              engine::Transform* spacialParent, float spacialMaxDistance,
                                              bool loop, const std::string& key, float delta) {
    // Each overload fills in only the settings it takes; the others keep the defaults of
    // SoundEffectSetup.
    SoundEffectSetup setup;
    setup.volume = volume;
    setup.pitch = pitch;
    setup.spacialParent = spacialParent;
    setup.spacialMaxDistance = spacialMaxDistance;
    setup.loop = loop;
    setup.key = key;
    setup.delta = delta;
    return _PlayEffect(soundName, setup);
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume,
                                              const std::string& key, float delta) {
    SoundEffectSetup setup;
    setup.volume = volume;
    setup.key = key;
    setup.delta = delta;
    return _PlayEffect(soundName, setup);
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume, float pitch,
                                              const std::string& key, float delta) {
    SoundEffectSetup setup;
    setup.volume = volume;
    setup.pitch = pitch;
    setup.key = key;
    setup.delta = delta;
    return _PlayEffect(soundName, setup);
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume, float pitch,
                                              bool loop, const std::string& key, float delta) {
    SoundEffectSetup setup;
    setup.volume = volume;
    setup.pitch = pitch;
    setup.loop = loop;
    setup.key = key;
    setup.delta = delta;
    return _PlayEffect(soundName, setup);
}

// Drops entries whose element or audio source no longer exists. An element that outlives its
// source is of no use for playing, so its key is freed for a replacement.
void SoundManager::ClearDestroyedEffectObjects() {
    std::erase_if(_effects, [](const auto& entry) {
        SoundElement* element = entry.second.get();
        return !element || !element->audioSource;
    });
}

// Treats an element without a source as missing, so callers may use audioSource without testing
// it.
SoundElement* SoundManager::FindEffect(const std::string& tableKey) const {
    auto it = _effects.find(tableKey);
    if (it == _effects.end()) return nullptr;
    SoundElement* element = it->second.get();
    return element && element->audioSource ? element : nullptr;
}

// Clones the template under this manager and registers the clone under tableKey. Returns null,
// leaving the table unchanged, when the template is absent or lacks the needed parts.
SoundElement* SoundManager::CreateEffectElement(const std::string& soundName, const std::string& tableKey) {
    if (!pfSoundElement) {
        engine::Log::Error("[SOUNDMANAGER] no effect source template (pfSoundElement); " + soundName +
                           " cannot play");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*pfSoundElement, &transform());
    if (!copy) return nullptr;
    copy->name = kEffectObjectPrefix + soundName;
    SoundElement* element = copy->GetComponent<SoundElement>();
    if (!element || !element->audioSource) {
        engine::Log::Error(
            "[SOUNDMANAGER] the effect source template has no SoundElement with an audio source; " +
            soundName + " cannot play");
        // Removes the unusable copy at once; otherwise each failed attempt would leave another
        // object under the manager.
        engine::DestroyImmediate(copy);
        return nullptr;
    }
    // The entry goes with its element, unless a newer element has taken the key meanwhile
    // (an element whose source was destroyed first is pruned and replaced before it dies).
    std::shared_ptr<engine::ObjectHandle> identity = element->Handle();
    // Compares handles, not keys alone: if element A has been replaced under its key by B, A's
    // later destruction finds B's handle in the entry and leaves it in place.
    element->onDestroyAction.AddListener(
        [this, tableKey, identity] {
            auto it = _effects.find(tableKey);
            if (it != _effects.end() && it->second.RawHandle() == identity) _effects.erase(it);
        },
        this);
    _effects[tableKey] = engine::Ref<SoundElement>(element);
    return element;
}

// Returns the source that plays, or null when effects are off, the clip is unknown, the key is
// still blocked or no element could be made. Callers must therefore expect null in normal play,
// not just after errors.
engine::AudioSource* SoundManager::_PlayEffect(const std::string& soundName, const SoundEffectSetup& setup) {
    ClearDestroyedEffectObjects();
    if (!CanEffects()) return nullptr;
    std::shared_ptr<const engine::AudioClip> clip;
    if (_rc) {
        auto found = _rc->effects.find(soundName);
        if (found != _rc->effects.end()) clip = found->second;
    }
    if (!clip) {
        engine::Log::Error(kEffectNotFound + soundName);
        return nullptr;
    }
    // Sound "click" with key "A" is stored as "clickA" and has its own source and its own delay,
    // apart from plain "click". PauseEffect, UnPauseEffect, StopEffect and GetEffectAudioSource
    // look up the text they are given, so a keyed effect has to be named there as "clickA".
    const std::string tableKey = soundName + setup.key;
    const float now = engine::Time::time();
    SoundElement* element = FindEffect(tableKey);
    // Limits repeats per key. Played at time 5 with a delta of 0.5, the key is refused at 5.25 and
    // accepted again at 5.5. With a delta of 0 it is never held back, since now is not less than
    // itself.
    if (element && now < element->time) return nullptr;
    if (!element) element = CreateEffectElement(soundName, tableKey);
    if (!element) return nullptr;

    element->time = now + setup.delta;
    engine::AudioSource& source = *element->audioSource;
    // A requested volume of 0.5 with a player volume of 0.4 plays at 0.2. The product is taken
    // here, at the start of playback; SetEffectsVolume does not reach sources already playing.
    source.volume = setup.volume * GetEffectsVolume();
    source.pitch = setup.pitch;
    // Puts the source exactly on the given parent and makes it fully spatial. The Custom mode
    // makes loudness follow the source's own roll-off curve, with spacialMaxDistance as its reach.
    if (engine::Transform* parent = setup.spacialParent.get()) {
        engine::Transform& t = source.transform();
        t.SetParent(parent, false);
        t.SetLocalPosition({0.f, 0.f, 0.f});
        source.maxDistance = setup.spacialMaxDistance;
        source.spatialBlend = 1.f;
        source.rolloffMode = engine::RolloffMode::Custom;
    }
    // A loop needs the clip assigned to the source, and its loop flag is what PauseEffect and
    // UnPauseEffect test later. A one-shot hands its clip over directly and leaves source.clip as
    // it was.
    if (setup.loop) {
        source.clip = clip;
        source.loop = true;
        source.Play();
    } else {
        source.PlayOneShot(clip);
    }
    return &source;
}

// A name that has no entry is ignored silently. An entry that is not looping, or whose source is
// gone, logs an error instead. UnPauseEffect follows the same rules.
void SoundManager::PauseEffect(const std::string& soundName) {
    auto it = _effects.find(soundName);
    if (it == _effects.end()) return;
    SoundElement* element = FindEffect(soundName);
    if (element && element->audioSource->loop) {
        element->audioSource->Pause();
        return;
    }
    engine::Log::Error(kEffectNotLooping + soundName);
}

void SoundManager::UnPauseEffect(const std::string& soundName) {
    auto it = _effects.find(soundName);
    if (it == _effects.end()) return;
    SoundElement* element = FindEffect(soundName);
    if (element && element->audioSource->loop) {
        element->audioSource->UnPause();
        return;
    }
    engine::Log::Error(kEffectNotLooping + soundName);
}

// Works on looping and one-shot effects alike, and the element stays in the table for the next
// play. Unlike pausing, stopping a name that has no entry logs an error.
void SoundManager::StopEffect(const std::string& soundName) {
    if (engine::AudioSource* source = GetEffectAudioSource(soundName)) source->Stop();
}

engine::AudioSource* SoundManager::GetEffectAudioSource(const std::string& soundName) {
    if (SoundElement* element = FindEffect(soundName)) return element->audioSource.get();
    engine::Log::Error(kEffectNotFound + soundName);
    return nullptr;
}

// Looks in the loaded clips, not in the table of sources, so it also finds effects that have never
// been played.
std::shared_ptr<const engine::AudioClip> SoundManager::GetEffectAudioClip(
    const std::string& soundName) const {
    if (_rc) {
        auto it = _rc->effects.find(soundName);
        if (it != _rc->effects.end()) return it->second;
    }
    engine::Log::Error(kEffectNotFound + soundName);
    return nullptr;
}

std::shared_ptr<const engine::AudioClip> SoundManager::GetMusicAudioClip(const std::string& soundName) const {
    if (_rc) {
        auto it = _rc->musics.find(soundName);
        if (it != _rc->musics.end()) return it->second;
    }
    engine::Log::Error(kMusicNotFound + soundName);
    return nullptr;
}

// A player volume of 0 counts as off, so a muted effect creates no element and does not start its
// repeat delay.
bool SoundManager::CanEffects() const {
    const QVConfig* config = Config();
    return config && config->SoundEffect && AreEffectsEnabled() && GetEffectsVolume() > 0.f;
}

bool SoundManager::AreEffectsEnabled() const {
    QVDataManager* data = Data();
    return data && data->GetSoundEffect();
}

float SoundManager::GetEffectsVolume() const {
    QVDataManager* data = Data();
    return data ? data->GetSoundEffectVolume() : 0.f;
}

void SoundManager::ToggleEffects() {
    if (QVDataManager* data = Data()) data->SetSoundEffect(!data->GetSoundEffect());
}

void SoundManager::EnableEffects(bool enable) {
    if (QVDataManager* data = Data()) data->SetSoundEffect(enable);
}

void SoundManager::SetEffectsVolume(float volume) {
    // Tested before clamping because std::clamp would pass NaN through into the stored settings.
    // Finite values are clamped: 1.4 becomes 1 and -0.2 becomes 0.
    if (!std::isfinite(volume)) {
        engine::Log::Error(engine::Str("[SOUNDMANAGER] effects volume ", volume, " refused: not a number"));
        return;
    }
    if (QVDataManager* data = Data()) data->SetSoundEffectVolume(std::clamp(volume, 0.f, 1.f));
}

// ---------------------------------------------------------------- music

void SoundManager::PlayMusic(const std::string& musicName, float volume) {
    // Nothing is remembered when music is off or muted; the caller has to ask again once it is
    // allowed.
    if (!CanMusic()) return;
    // The source is created on the first allowed request and reused afterwards, so a new track
    // replaces the clip of the previous one.
    if (!_audioSourceMusics) {
        engine::GameObject* holder = engine::GameObject::Create(kMusicObjectName, &transform());
        engine::AudioSource* source = holder->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        _audioSourceMusics = source;
    }
    // Kept apart from the player's volume so that SetMusicVolume can recompute the product
    // whenever the player moves the slider.
    _targetMusicVolume = volume;
    std::shared_ptr<const engine::AudioClip> clip;
    if (_rc) {
        auto it = _rc->musics.find(musicName);
        if (it != _rc->musics.end()) clip = it->second;
    }
    if (!clip) {
        engine::Log::Error(kMusicNotFound + musicName);
        return;
    }
    engine::AudioSource& source = *_audioSourceMusics;
    source.clip = clip;
    // The negative value means "apply without storing": it sets the source's volume from the
    // target just recorded and leaves the player's setting alone. It comes before Play so that the
    // track starts at the right loudness.
    SetMusicVolume(-1.f);
    source.Play();
}

// Stores a volume of 0 or more, capped at 1, and then updates the source in either case. With a
// track volume of 0.8 and a player volume of 0.5 the source gets 0.4, and a track already playing
// changes at once.
void SoundManager::SetMusicVolume(float volume) {
    if (!std::isfinite(volume)) {
        engine::Log::Error(engine::Str("[SOUNDMANAGER] music volume ", volume, " refused: not a number"));
        return;
    }
    QVDataManager* data = Data();
    if (volume >= 0.f && data) data->SetSoundMusicVolume(std::min(volume, 1.f));
    if (engine::AudioSource* source = _audioSourceMusics.get())
        source->volume = _targetMusicVolume * GetMusicVolume();
}

void SoundManager::PauseMusic() {
    if (engine::AudioSource* source = _audioSourceMusics.get()) source->Pause();
}

// Resuming needs permission while pausing does not, so music the player has switched off or muted
// is not brought back by game code that resumes it.
void SoundManager::UnPauseMusic() {
    engine::AudioSource* source = _audioSourceMusics.get();
    if (source && CanMusic()) source->UnPause();
}

// Clears the clip too, so the source no longer shares ownership of it.
void SoundManager::StopMusic() {
    if (engine::AudioSource* source = _audioSourceMusics.get()) {
        source->clip = nullptr;
        source->Stop();
    }
}

// Brings an existing source in line with the stored switch. It looks at the switch alone, not at
// the config or the volume, and does nothing before the first PlayMusic has created the source.
void SoundManager::CheckStartStopMusic() {
    engine::AudioSource* source = _audioSourceMusics.get();
    if (!source) return;
    if (IsMusicEnabled()) {
        source->UnPause();
    } else {
        source->Pause();
    }
}

void SoundManager::ToggleMusic() {
    if (QVDataManager* data = Data()) data->SetSoundMusic(!data->GetSoundMusic());
    // Has to follow the store above, because CheckStartStopMusic reads the switch back from the
    // data manager.
    CheckStartStopMusic();
}

// Stores the switch without pausing or resuming the source, in contrast to ToggleMusic.
void SoundManager::EnableMusic(bool enable) {
    if (QVDataManager* data = Data()) data->SetSoundMusic(enable);
}

// Same rule as for effects: the config, the switch and a volume above 0 must all agree.
bool SoundManager::CanMusic() const {
    const QVConfig* config = Config();
    return config && config->SoundMusic && IsMusicEnabled() && GetMusicVolume() > 0.f;
}

bool SoundManager::IsMusicEnabled() const {
    QVDataManager* data = Data();
    return data && data->GetSoundMusic();
}

float SoundManager::GetMusicVolume() const {
    QVDataManager* data = Data();
    return data ? data->GetSoundMusicVolume() : 0.f;
}

}  // namespace nexari
