/*
 * Drives one world's sound by pushing pause, volume and per-frame updates into whichever mixer is
 * installed. Sources enter the list through Track; each Tick then settles the pause state, moves
 * the headless play heads, picks the listener and syncs the sources, in that order. The listener's
 * pause and the application's are merged into _appliedPause, the state the sources were last told.
 * A mixer is installed from construction on, which is why SetVolume and Tick use _mixer unchecked.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Application.h"
#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : _world(world) {
    SetMixer(nullptr);
    RefreshPause();
    _system = world.AddSystem(Phase::Render, SystemOrder::Audio, [this] {
        const TimeState* time = TimeState::Current();
        Tick(time ? time->unscaledDeltaTime : 0.0);
    });
}

AudioSystem::~AudioSystem() {
    // The registered callback captures this, so its handle goes first, before the mixer is
    // touched.
    _system.Reset();
    if (_mixer) _mixer->StopAll();
}

AudioSystem& AudioSystem::Get() {
    return World::Get().Service<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    World* world = World::Current();
    return world ? world->FindService<AudioSystem>() : nullptr;
}

void AudioSystem::SetMixer(std::unique_ptr<Mixer> mixer) {
    if (!mixer) mixer = std::make_unique<NullMixer>();
    // Set before voices move over, so none of them starts on the new mixer at some other master
    // volume.
    mixer->SetMasterVolume(_volume);
    if (_mixer) {
        AudioListener* heard = listener();
        for (const Ref<AudioSource>& ref : _sources)
            if (AudioSource* source = ref.get()) source->MoveVoices(*_mixer, *mixer, heard, _appliedPause);
        _mixer->StopAll();
    }
    _mixer = std::move(mixer);
    // Refreshed with every swap, or Tick would advance a mixer that was just destroyed.
    _nullMixer = dynamic_cast<NullMixer*>(_mixer.get());
}

AudioListener* AudioSystem::listener() {
    // Dropping dead references first lets the loop dereference the rest unchecked.
    std::erase_if(_listeners, [](const Ref<AudioListener>& ref) { return !ref; });
    for (const Ref<AudioListener>& ref : _listeners)
        if (ref->isActiveAndEnabled()) return ref.get();
    return nullptr;
}

void AudioSystem::SetPause(bool paused) {
    _listenerPause = paused;
    RefreshPause();
}

void AudioSystem::SetVolume(float volume) {
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
    _mixer->SetMasterVolume(_volume);
}

void AudioSystem::RefreshPause() {
    const bool applicationPaused = Application::isPaused();
    // Latched before the early return below: while the listener pause is still set the output
    // stays paused, yet the resume must be remembered until Tick next runs unpaused.
    if (_applicationPaused && !applicationPaused) _resumedFromApplicationPause = true;
    _applicationPaused = applicationPaused;
    const bool paused = _listenerPause || applicationPaused;
    if (paused == _appliedPause) return;
    _appliedPause = paused;
    for (const Ref<AudioSource>& ref : _sources)
        if (AudioSource* source = ref.get()) source->ApplyOutputPause(*_mixer, paused);
}

void AudioSystem::Tick(double unscaledSeconds) {
    RefreshPause();
    double seconds = std::isfinite(unscaledSeconds) ? std::max(0.0, unscaledSeconds) : 0.0;
    if (!_appliedPause) {
        // With 0.016 s stored and 30 s arriving after a resume, the heads move by 0.016 s.
        if (_resumedFromApplicationPause)
            seconds = std::min(seconds, _lastFrameSeconds);
        else
            _lastFrameSeconds = seconds;
        _resumedFromApplicationPause = false;
    }
    // Held voices do not move, so a paused output needs no special case here.
    if (_nullMixer) _nullMixer->Advance(seconds);

    AudioListener* heard = listener();
    // Sources leave the list when destroyed or when their last voice ended; Sync may not
    // add sources, so the list is stable while it runs.
    std::erase_if(_sources, [&](const Ref<AudioSource>& ref) {
        AudioSource* source = ref.get();
        if (!source) return true;
        if (source->Sync(*_mixer, heard)) return false;
        // Clearing the flag lets Track list the source again when it starts another voice.
        source->_tracked = false;
        return true;
    });
}

int AudioSystem::SoundingSourceCount() const {
    return static_cast<int>(std::count_if(_sources.begin(), _sources.end(),
                                          [](const Ref<AudioSource>& ref) { return ref != nullptr; }));
}

void AudioSystem::Track(AudioSource& source) {
    if (source._tracked) return;
    source._tracked = true;
    _sources.emplace_back(&source);
}

void AudioSystem::AddListener(AudioListener& audioListener) {
    // Removing first avoids duplicates and puts a re-added listener at the back of the order.
    RemoveListener(audioListener);
    _listeners.emplace_back(&audioListener);
}

void AudioSystem::RemoveListener(AudioListener& audioListener) {
    std::erase_if(_listeners,
                  [&](const Ref<AudioListener>& ref) { return !ref || ref.get() == &audioListener; });
}

}  // namespace engine
