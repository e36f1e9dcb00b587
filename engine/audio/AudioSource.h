#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SpatialGains.h"
#include "engine/core/Component.h"

namespace engine {

class AudioListener;

// Plays clips from its object's position on the world's mixer (AudioSystem). The main voice
// plays `clip` (Play, Pause, UnPause, Stop, isPlaying, time); PlayOneShot adds voices that
// overlap it and each other and end on their own. Stop ends the main voice and the one-shots.
//
// The settings below are read when a voice starts; changed while voices sound, they apply
// to them at the end of the frame (the audio system's tick), as does a change of `clip`,
// which stops the main voice. Disabling the source or deactivating its object stops every
// voice; enabling it again plays `clip` when playOnAwake is set. Destroying it stops its voices.
//
// Heard volume: volume x (spatialBlend between 1 and roll-off(distance to the listener)
// panned by the listener's side); with no listener a 3D source is heard as 2D.
class AudioSource final : public Behaviour {
public:
    static void Describe(TypeInfo<AudioSource>& type);

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.f;  // linear, [0, 1]
    float pitch = 1.f;   // playback speed factor, [0, Mixer::kMaxPitch]
    bool loop = false;   // the main voice wraps at the clip's end
    bool playOnAwake = true;
    bool mute = false;          // voices keep playing, silent
    float spatialBlend = 0.f;   // 0: 2D, heard the same everywhere; 1: fully 3D
    float minDistance = 1.f;    // metres; logarithmic roll-off is full volume up to here
    float maxDistance = 500.f;  // metres; the roll-off stops changing beyond it
    RolloffMode rolloffMode = RolloffMode::Logarithmic;
    // Custom roll-off: volume by distance / maxDistance (see AudioRolloff).
    std::vector<RolloffKey> customRolloffCurve;

    // Starts `clip` on the main voice from the start (or from a time set while stopped),
    // ending the main voice that played. Nothing plays without a clip; a disabled source logs
    // a warning and plays nothing.
    void Play();
    // Plays `oneShotClip` once at volume x volumeScale, over whatever the source plays, without
    // changing `clip`. A null clip or a disabled source logs a warning and plays nothing.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1.f);
    // Holds every voice of the source where it is; UnPause continues them from there.
    void Pause();
    void UnPause();
    // Ends the main voice and every one-shot.
    void Stop();

    // True while the main voice plays: started, not paused by Pause, not stopped, not past
    // the end of a clip that does not loop.
    bool isPlaying() const;
    // Play head of the main voice in seconds; while stopped, the time the next Play starts at.
    float time() const;
    // Moves the main voice's play head (clamped into the clip); while stopped, sets where the
    // next Play starts.
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    friend class AudioSystem;

    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.f;
        bool held = false;  // paused by Pause(), apart from the output pause
    };
    // Values last sent to every voice, so an unchanged source costs no mixer calls.
    struct Applied {
        float volume = -1.f;
        float pitch = -1.f;
        float left = -1.f;
        float right = -1.f;
        bool loop = false;
    };

    float EffectiveVolume() const { return mute ? 0.f : volume; }
    StereoGains Gains(AudioListener* listener);
    VoiceId Start(Mixer& mixer, const Voice& voice, bool looping, double startSeconds, StereoGains gains,
                  bool outputPaused);
    static bool Alive(const Mixer& mixer, VoiceId id) { return mixer.IsPlaying(id) || mixer.IsPaused(id); }
    bool MainAlive(const Mixer& mixer) const;
    void StopVoices(Mixer& mixer);

    // Called by the audio system. Each frame: drops ended voices and re-applies settings;
    // false once no voice is left.
    bool Sync(Mixer& mixer, AudioListener* listener);
    void ApplyOutputPause(Mixer& mixer, bool outputPaused);
    // Restarts every voice on `to` at its play head on `from`.
    void MoveVoices(Mixer& from, Mixer& to, AudioListener* listener, bool outputPaused);

    Voice _main;
    std::vector<Voice> _oneShots;
    double _startSeconds = 0;
    Applied _applied;
    bool _dirty = false;
    bool _tracked = false;
    AudioRolloff _rolloff;  // scratch for Gains, keeps its curve's storage between frames
};

}  // namespace engine
