/*
 * Builds scenes from data: the builder registered with the current World passes the requested name
 * on, and the SceneAsset loaded under that name builds itself.
 */
#include "engine/resources/DataScenes.h"

#include <string>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneAsset.h"

namespace engine {

void DataScenes::Install() {
    World::Get().RegisterSceneBuilder("", [](std::string_view sceneName) { return BuildScene(sceneName); });
}

bool DataScenes::BuildScene(std::string_view sceneName) {
    auto scene = Resources::Load<SceneAsset>("Scenes/" + std::string(sceneName));
    // Returns before anything has been built.
    if (!scene) return false;
    scene->Build();
    return true;
}

}  // namespace engine
