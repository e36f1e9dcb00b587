#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace nexari {

// The sound clip tables, filled once when the component wakes from the resource folders
// "Sounds/Effects" and "Sounds/Musics" (every clip under its own name). Clips added to
// the folders later are not seen.
class SoundResourcesManager : public engine::Behaviour {
public:
    static constexpr const char* kEffectsFolder = "Sounds/Effects";
    static constexpr const char* kMusicsFolder = "Sounds/Musics";

    std::map<std::string, std::shared_ptr<const engine::AudioClip>> effects;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> musics;

    static void Describe(engine::TypeInfo<SoundResourcesManager>& type) {
        type.Name("SoundResourcesManager").WakeOrder(-15);
    }
    void Awake() override;
};

}  // namespace nexari
