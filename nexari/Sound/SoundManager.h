#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/Prefab.h"
#include "nexari/BaseManager.h"

namespace nexari {

class SoundElement;
class SoundResourcesManager;

// Plays the named sound effects and the one music track. Effects are clips of
// "Sounds/Effects" played on pooled sources, one per effect name + caller key, made
// from the `pfSoundElement` template on first use and reused afterwards; a key that has
// sounded stays quiet for its setup's `delta` seconds of game time. The settings asset's
// switches and the player's stored switches and volumes gate every play. The music
// loops on a single source made by the first PlayMusic. Main thread only.
class SoundManager : public BaseManager {
public:
    static constexpr float kDefaultDelta = 0.03f;
    static constexpr float kDefaultMaxDistance = 10.f;
    static constexpr float kDefaultMusicVolume = 0.5f;

    // One effect play's settings.
    struct SoundEffectSetup {
        float delta = kDefaultDelta;  // seconds of game time before the same table key may sound again
        std::string key;              // caller key, appended to the effect name to form the table key
        float volume = 1.f;           // multiplied by the stored effects volume
        float pitch = 1.f;
        bool loop = false;
        engine::Ref<engine::Transform> spacialParent;  // set: the source moves under it, fully 3D
        float spacialMaxDistance = kDefaultMaxDistance;
    };

    // Template of a pooled effect source: an object with a SoundElement and its audio source.
    std::shared_ptr<const engine::Prefab> pfSoundElement;

    static void Describe(engine::TypeInfo<SoundManager>& type) {
        type.Name("SoundManager")
            .Base<BaseManager>()
            .WakeOrder(-12)
            .Field("pfSoundElement", &SoundManager::pfSoundElement);
    }
    void Awake() override;

    // ---- effects ----
    // Each form plays `soundName` and returns the source that played, or null when nothing
    // did (switched off, unknown name, or the table key is still cooling down). The source
    // is valid for the call; keep a Ref to hold it longer.
    engine::AudioSource* PlayEffect(const std::string& soundName, float volume, float pitch,
                                    engine::Transform* spacialParent, float spacialMaxDistance,
                                    bool loop = false, const std::string& key = "",
                                    float delta = kDefaultDelta);
    engine::AudioSource* PlayEffect(const std::string& soundName, float volume = 1.f,
                                    const std::string& key = "", float delta = kDefaultDelta);
    engine::AudioSource* PlayEffect(const std::string& soundName, float volume, float pitch,
                                    const std::string& key = "", float delta = kDefaultDelta);
    // Without it a text literal key would pick the looping form below (pointer to bool is
    // a standard conversion, to std::string a user-defined one).
    template <size_t N>
    engine::AudioSource* PlayEffect(const std::string& soundName, float volume, float pitch,
                                    const char (&key)[N], float delta = kDefaultDelta) {
        return PlayEffect(soundName, volume, pitch, std::string(key), delta);
    }
    engine::AudioSource* PlayEffect(const std::string& soundName, float volume, float pitch, bool loop,
                                    const std::string& key = "", float delta = kDefaultDelta);

    // The table key is the effect name followed by the caller key. Pause and UnPause act on
    // a looping entry only; a key never played is a silent no-op.
    void PauseEffect(const std::string& soundName);
    void UnPauseEffect(const std::string& soundName);
    void StopEffect(const std::string& soundName);
    // The pooled source of a table key; null with an error line when there is none.
    engine::AudioSource* GetEffectAudioSource(const std::string& soundName);

    // The clip of that name; null with an error line when the table has none.
    std::shared_ptr<const engine::AudioClip> GetEffectAudioClip(const std::string& soundName) const;
    std::shared_ptr<const engine::AudioClip> GetMusicAudioClip(const std::string& soundName) const;

    // The asset allows effects, the player has them on, and the stored volume is above 0.
    bool CanEffects() const;
    bool AreEffectsEnabled() const;
    float GetEffectsVolume() const;
    // These store the player's choice; sources already playing keep their volume.
    void ToggleEffects();
    void EnableEffects(bool enable);
    // Clamped to [0, 1]; a non-finite volume is refused with an error line.
    void SetEffectsVolume(float volume);

    // ---- music ----
    // Starts `musicName` looping at volume x the stored music volume (nothing when music
    // is not allowed or off; an error line and no change for an unknown name).
    void PlayMusic(const std::string& musicName, float volume = kDefaultMusicVolume);
    // Stores `volume` (clamped to at most 1) as the music volume, then re-applies it to the
    // music source; a negative volume (the default -1) only re-applies, a non-finite one
    // is refused with an error line.
    void SetMusicVolume(float volume = -1.f);
    void PauseMusic();
    // Resumes only while music is allowed and on.
    void UnPauseMusic();
    // Takes the clip away: the music falls silent, the source stays.
    void StopMusic();
    // Resumes the music when the stored music switch is on, else pauses it.
    void CheckStartStopMusic();
    void ToggleMusic();
    // Stores the switch only; the music is not paused or resumed.
    void EnableMusic(bool enable);
    engine::AudioSource* GetMusicAudiosource() const { return _audioSourceMusics.get(); }
    bool CanMusic() const;
    bool IsMusicEnabled() const;
    float GetMusicVolume() const;

private:
    engine::AudioSource* _PlayEffect(const std::string& soundName, const SoundEffectSetup& setup);
    void ClearDestroyedEffectObjects();
    // The live element of a table key; null when there is none or its source is gone.
    SoundElement* FindEffect(const std::string& tableKey) const;
    // A pooled element made from the template under this manager; null with an error line.
    SoundElement* CreateEffectElement(const std::string& soundName, const std::string& tableKey);
    // A new child object named `objectName` (or after T's type name) carrying a new T.
    template <class T>
    T* AddGameObject(const std::string& objectName = "");

    engine::Ref<engine::AudioSource> _audioSourceMusics;
    std::unordered_map<std::string, engine::Ref<SoundElement>> _effects;
    engine::Ref<SoundResourcesManager> _rc;
    float _targetMusicVolume = 0.f;
};

template <class T>
T* SoundManager::AddGameObject(const std::string& objectName) {
    const std::string childName = objectName.empty() ? engine::TypeRegistry::Of<T>().name : objectName;
    engine::GameObject* child = engine::GameObject::Create(childName, &transform());
    return child->AddComponent<T>();
}

}  // namespace nexari
