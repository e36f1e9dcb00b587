#pragma once

#include <string_view>

namespace engine {

// Scenes as data: "Scenes/<name>.json" below the resources root.
class DataScenes {
public:
    // Makes SceneManager::LoadScene build data scenes in the current world, for every scene
    // name without a builder of its own. Call once per engine, before the first scene loads.
    static void Install();
    // Builds "Scenes/<sceneName>.json" into the active scene now; false with an error line
    // when the file is missing or malformed.
    static bool BuildScene(std::string_view sceneName);
};

}  // namespace engine
