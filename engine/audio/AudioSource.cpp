/*
 * Plays clips as voices on the world's mixer and keeps their settings up to date. Play and
 * PlayOneShot start voices through Start, then register the source with Track; each frame Sync
 * drops ended voices and sends changed settings, until it returns false with none left. A voice
 * can be silent for two separate reasons: its own `held` flag, set by Pause, and the output pause
 * of the whole system. It may sound only when neither applies, so each path that starts or resumes
 * a voice looks at both.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kCategory = "audio";

}  // namespace

// The strings are the keys of the serialised fields, so a member can be renamed without touching
// stored data if its string stays.
void AudioSource::Describe(TypeInfo<AudioSource>& type) {
    type.Name("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("rolloffMode", &AudioSource::rolloffMode)
        .Field("customRolloffCurve", &AudioSource::customRolloffCurve);
}

// ---------------------------------------------------------------- playing

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning(Str("AudioSource on '", gameObject().name, "' is disabled; Play does nothing"),
                     kCategory);
        return;
    }
    AudioSystem& system = AudioSystem::Get();
    Mixer& mixer = system.mixer();
    if (_main.id) mixer.Stop(_main.id);
    // Also clears `held`, so a Play after Pause is not held.
    _main = {};
    // The start time serves one Play only, and is used up even when there is no clip.
    const double startSeconds = std::exchange(_startSeconds, 0.0);
    if (!clip) return;
    _main.clip = clip;
    _main.id = Start(mixer, _main, loop, startSeconds, Gains(system.listener()), system.outputPaused());
    if (!_main.id) {
        _main = {};
        return;
    }
    system.Track(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Warning(Str("PlayOneShot on '", gameObject().name, "' was given no clip; nothing plays"),
                     kCategory);
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning(Str("AudioSource on '", gameObject().name, "' is disabled; PlayOneShot of '",
                         oneShotClip->name(), "' does nothing"),
                     kCategory);
        return;
    }
    AudioSystem& system = AudioSystem::Get();
    // A negative or non-finite scale becomes 0: the voice still runs, but silently.
    Voice voice{.clip = std::move(oneShotClip),
                .volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.f) : 0.f};
    voice.id = Start(system.mixer(), voice, false, 0.0, Gains(system.listener()), system.outputPaused());
    if (!voice.id) return;
    _oneShots.push_back(std::move(voice));
    system.Track(*this);
}

void AudioSource::Pause() {
    AudioSystem* system = AudioSystem::Find();
    if (!system) return;
    const auto hold = [&](Voice& voice) {
        if (!voice.id) return;
        // Recorded per voice, so one-shots started after the Pause are not held.
        voice.held = true;
        system->mixer().Pause(voice.id);
    };
    hold(_main);
    for (Voice& voice : _oneShots) hold(voice);
}

void AudioSource::UnPause() {
    AudioSystem* system = AudioSystem::Find();
    if (!system) return;
    const auto release = [&](Voice& voice) {
        if (!voice.id || !voice.held) return;
        voice.held = false;
        // Under an output pause only the flag is cleared; ApplyOutputPause resumes the voice when
        // that pause ends.
        if (!system->outputPaused()) system->mixer().Resume(voice.id);
    };
    release(_main);
    for (Voice& voice : _oneShots) release(voice);
}

void AudioSource::Stop() {
    // Forgets a time set earlier, so SetTime has to follow Stop to affect the next Play. Disabling
    // the source clears it too.
    _startSeconds = 0;
    if (AudioSystem* system = AudioSystem::Find()) StopVoices(system->mixer());
}

// Stays true during an output pause: MainAlive counts paused voices, and only Pause sets `held`.
bool AudioSource::isPlaying() const {
    const AudioSystem* system = AudioSystem::Find();
    return system && !_main.held && MainAlive(system->mixer());
}

float AudioSource::time() const {
    AudioSystem* system = AudioSystem::Find();
    if (system && MainAlive(system->mixer())) return static_cast<float>(system->mixer().Position(_main.id));
    return static_cast<float>(_startSeconds);
}

void AudioSource::SetTime(float seconds) {
    const double target = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
    AudioSystem* system = AudioSystem::Find();
    // Once `clip` has been changed the old voice no longer counts, so the time goes to the next
    // Play even before Sync stops that voice.
    if (system && MainAlive(system->mixer()))
        system->mixer().Seek(_main.id, target);
    else
        _startSeconds = target;
}

// ---------------------------------------------------------------- hooks

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::OnApplicationPause(bool /*paused*/) {
    if (AudioSystem* system = AudioSystem::Find()) system->RefreshPause();
}

// ---------------------------------------------------------------- voices

StereoGains AudioSource::Gains(AudioListener* listener) {
    // Written as a negated comparison so that a NaN blend also takes the 2D path.
    if (!listener || !(spatialBlend > 0.f)) return {};
    _rolloff.mode = rolloffMode;
    _rolloff.minDistance = minDistance;
    _rolloff.maxDistance = maxDistance;
    // The curve is copied only for the mode that reads it; an older curve left in the scratch has
    // no effect on the others.
    if (rolloffMode == RolloffMode::Custom) _rolloff.curve = customRolloffCurve;
    const Transform& ears = listener->transform();
    return SpatialGains(ears.position(), ears.right(), transform().position(), spatialBlend, _rolloff);
}

// Returns the id without storing it in `voice`; the caller does that and handles an empty id.
// `outputPaused` may also carry the voice's own hold, as MoveVoices passes it.
VoiceId AudioSource::Start(Mixer& mixer, const Voice& voice, bool looping, double startSeconds,
                           StereoGains gains, bool outputPaused) {
    const VoiceId id = mixer.Play(voice.clip, {.volume = EffectiveVolume() * voice.volumeScale,
                                               .pitch = pitch,
                                               .loop = looping,
                                               .leftGain = gains.left,
                                               .rightGain = gains.right,
                                               .startSeconds = startSeconds});
    if (id && outputPaused) mixer.Pause(id);
    // The voice started from this frame's values; the next sync sends them all again so
    // that no voice keeps a value the cache thinks was applied.
    _dirty = true;
    return id;
}

// Compares clip pointers, not contents: assigning the same clip again changes nothing, while
// another clip object ends the voice.
bool AudioSource::MainAlive(const Mixer& mixer) const {
    return _main.id && _main.clip == clip && Alive(mixer, _main.id);
}

void AudioSource::StopVoices(Mixer& mixer) {
    if (_main.id) mixer.Stop(_main.id);
    _main = {};
    for (const Voice& voice : _oneShots) mixer.Stop(voice.id);
    _oneShots.clear();
}

bool AudioSource::Sync(Mixer& mixer, AudioListener* listener) {
    // A new clip (or none) ends what the main voice played.
    if (_main.id && !MainAlive(mixer)) {
        mixer.Stop(_main.id);
        _main = {};
    }
    // Ended one-shots go before the emptiness test, so the source reports false in the same frame
    // its last voice ends.
    std::erase_if(_oneShots, [&](const Voice& voice) { return !Alive(mixer, voice.id); });
    if (!_main.id && _oneShots.empty()) return false;

    const StereoGains gains = Gains(listener);
    const float heardVolume = EffectiveVolume();
    // Compares the volume before volumeScale, which is fixed per voice, so one cached value serves
    // them all.
    const bool changed = _dirty || heardVolume != _applied.volume || pitch != _applied.pitch ||
                         gains.left != _applied.left || gains.right != _applied.right;
    if (changed) {
        const auto apply = [&](const Voice& voice) {
            mixer.SetVolume(voice.id, heardVolume * voice.volumeScale);
            mixer.SetPitch(voice.id, pitch);
            mixer.SetGains(voice.id, gains.left, gains.right);
        };
        if (_main.id) apply(_main);
        for (const Voice& voice : _oneShots) apply(voice);
    }
    // Only the main voice can loop; one-shots start with looping off and are left that way.
    if (_main.id && (_dirty || loop != _applied.loop)) mixer.SetLoop(_main.id, loop);
    _applied = {
        .volume = heardVolume, .pitch = pitch, .left = gains.left, .right = gains.right, .loop = loop};
    _dirty = false;
    return true;
}

void AudioSource::ApplyOutputPause(Mixer& mixer, bool outputPaused) {
    const auto apply = [&](const Voice& voice) {
        // Skips held voices, so the end of an output pause does not release what Pause stopped.
        if (!voice.id || voice.held) return;
        if (outputPaused)
            mixer.Pause(voice.id);
        else
            mixer.Resume(voice.id);
    };
    apply(_main);
    for (const Voice& voice : _oneShots) apply(voice);
}

void AudioSource::MoveVoices(Mixer& from, Mixer& to, AudioListener* listener, bool outputPaused) {
    const StereoGains gains = Gains(listener);
    if (MainAlive(from)) {
        // The play head is read through the old id before the new one replaces it. `_main.held`
        // stays set, so a held voice starts paused on `to` and a later UnPause still releases it.
        _main.id = Start(to, _main, loop, from.Position(_main.id), gains, outputPaused || _main.held);
        if (!_main.id) _main = {};
    } else {
        _main = {};
    }
    // Ended one-shots, and those that fail to start on `to`, get an empty id and are erased below.
    for (Voice& voice : _oneShots)
        voice.id = Alive(from, voice.id)
                       ? Start(to, voice, false, from.Position(voice.id), gains, outputPaused || voice.held)
                       : VoiceId{};
    std::erase_if(_oneShots, [](const Voice& voice) { return !voice.id; });
}

}  // namespace engine
