#pragma once

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class AudioListener;
class AudioSource;
class NullMixer;

// The audio state of one world: the mixer every AudioSource plays on, the listeners, and
// the global pause and volume. Once per frame (in the render phase, after LateUpdate has
// placed everything) it advances the NullMixer by the unscaled frame time, so time scale 0
// does not stop sounds, re-applies each sounding source's settings and spatial gains, and
// forgets voices that ended. Output is paused while AudioListener::pause() is set or the
// application is paused.
class AudioSystem final : public WorldService {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current world's audio system, made (with a NullMixer) on first use.
    static AudioSystem& Get();
    // The current world's audio system if one was made; null otherwise (and with no world).
    static AudioSystem* Find();

    // Installs the mixer sources play on (an Sdl2Mixer once a device opens); null installs a
    // NullMixer. Voices sounding on the old mixer carry on, at their play heads, on the new one.
    void SetMixer(std::unique_ptr<Mixer> mixer);
    Mixer& mixer() { return *_mixer; }
    const Mixer& mixer() const { return *_mixer; }
    // The installed mixer when it is the headless one, else null.
    NullMixer* nullMixer() { return _nullMixer; }

    // The listener spatial sources are heard by: the first enabled one, in the order they were
    // enabled, on an active object. Null when there is none.
    AudioListener* listener();

    // The listener pause: holds every voice where it is until cleared. Sources keep their
    // playing state (isPlaying stays true), and sources started meanwhile start held.
    void SetPause(bool paused);
    bool pause() const { return _listenerPause; }
    // Master volume over every voice; linear, clamped to [0, 1].
    void SetVolume(float volume);
    float volume() const { return _volume; }
    // True while voices are held by the listener pause or the application pause.
    bool outputPaused() const { return _appliedPause; }

    // One frame of `unscaledSeconds`; the frame's render phase calls it (benchmarks may too).
    void Tick(double unscaledSeconds);
    // Re-reads the application pause state and holds or releases voices to match. Audio
    // components call it from OnApplicationPause so output stops in the moment of the pause.
    void RefreshPause();

    // Sources that hold voices now (for tests and debug views).
    int SoundingSourceCount() const;

private:
    friend class AudioSource;
    friend class AudioListener;

    // A source that started a voice; the tick looks after it until its voices end.
    void Track(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    World& _world;
    SystemHandle _system;
    std::unique_ptr<Mixer> _mixer;
    NullMixer* _nullMixer = nullptr;
    std::vector<Ref<AudioSource>> _sources;
    std::vector<Ref<AudioListener>> _listeners;
    float _volume = 1.f;
    bool _listenerPause = false;
    bool _appliedPause = false;
    bool _applicationPaused = false;
    // The first frame after an application resume carries the paused wall time, during which
    // nothing sounded; the headless play heads move by a normal frame instead.
    bool _resumedFromApplicationPause = false;
    double _lastFrameSeconds = 0;
};

}  // namespace engine
