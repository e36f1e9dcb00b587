/*
 * Creates the hub object from its template. Register hands ExecuteQVManager to the scene manager,
 * so it has to be called before the first scene loads.
 */
#include "nexari/QVBootstrapper.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "nexari/QVManager.h"

namespace nexari {

void QVBootstrapper::ExecuteQVManager() {
    // An existing hub is kept, so calling this again creates no second one.
    if (QVManager::instance) return;
    std::string error;
    auto prefab = engine::Resources::TryLoad<engine::Prefab>(kHubTemplate, error);
    if (!prefab) {
        engine::Log::Error(engine::Str("[Nexari] the hub template \"", kHubTemplate,
                                       "\" cannot be loaded, the framework cannot start: ", error));
        engine::Application::Quit(1);
        // The prefab is null here and would be dereferenced below, so Quit alone is not enough.
        return;
    }
    engine::GameObject* hub = engine::Instantiate(*prefab);
    if (hub) engine::DontDestroyOnLoad(hub);
}

void QVBootstrapper::Register() {
    engine::SceneManager::AddBeforeFirstSceneLoad("QVBootstrapper::ExecuteQVManager", &ExecuteQVManager);
}

}  // namespace nexari
