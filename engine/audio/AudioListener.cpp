/*
 * Forwards listener calls and hooks to the audio system. The setters and OnEnable go through Get;
 * the rest use Find and cope with a null system, reporting not paused and volume 1.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::SetPause(bool paused) {
    AudioSystem::Get().SetPause(paused);
}

bool AudioListener::pause() {
    const AudioSystem* system = AudioSystem::Find();
    return system && system->pause();
}

void AudioListener::SetVolume(float volume) {
    AudioSystem::Get().SetVolume(volume);
}

float AudioListener::volume() {
    const AudioSystem* system = AudioSystem::Find();
    return system ? system->volume() : 1.f;
}

void AudioListener::OnEnable() {
    AudioSystem::Get().AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Find()) system->RemoveListener(*this);
}

// Ignores the argument; the system works out the pause state itself.
void AudioListener::OnApplicationPause(bool /*paused*/) {
    if (AudioSystem* system = AudioSystem::Find()) system->RefreshPause();
}

}  // namespace engine
