#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene: spatial sources are panned and attenuated from the first enabled
// listener on an active object (its world position and right axis). With no listener, 3D
// sources are heard as 2D. The static pause and volume act on the current world's output.
class AudioListener final : public Behaviour {
public:
    static void Describe(TypeInfo<AudioListener>& type) { type.Name("AudioListener"); }

    // Holds (true) or releases every voice of the current world; see AudioSystem::SetPause.
    static void SetPause(bool paused);
    static bool pause();
    // Master volume of the current world's output; linear, clamped to [0, 1].
    static void SetVolume(float volume);
    static float volume();

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace engine
