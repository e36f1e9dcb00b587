#include "nexari/Sound/SoundResourcesManager.h"

#include "nexari/abstracts/AResourcesManager.h"

namespace nexari {

void SoundResourcesManager::Awake() {
    effects = AResourcesManager::LoadDictionary<engine::AudioClip>(kEffectsFolder);
    musics = AResourcesManager::LoadDictionary<engine::AudioClip>(kMusicsFolder);
}

}  // namespace nexari
